#pragma once
// Localization: the UI texts of one language, a table from text key to text, filled from the
// string table <assets>/languages/<code>/strings.xml chosen by the device's system language.
// A key without a text reads as the key in square brackets, so a gap shows on screen. Only when
// the table in force is damaged (unreadable at start, or with entries that had to be skipped) do
// the keys it lacks read from the English table, so that the game still shows words.
//
// One per world, made and loaded on first use by the world's LocalizationSlot, from the world's
// assets folder and its app service (the system language); its world's thread only.

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

namespace zentrak {

class Services;

class Localization {
public:
    // Folder of the string tables inside the assets folder.
    static constexpr const char* path = "languages/";
    // Bounds of what is read: a table (the shipped ones are a few KiB) and one text (the longest
    // is under 200 bytes; a screen lays a text out every frame it shows).
    static constexpr size_t MAX_TABLE_BYTES = 1 << 20;
    static constexpr size_t MAX_TEXT_BYTES = 2048;

    // assetsDir: the folder the string tables are read from; services: the registry whose app
    // service tells the system language (nullptr: no language). Reads nothing until Init.
    Localization(std::string assetsDir, const Services* services);
    const std::string& AssetsDir() const { return assetsDir_; }

    // Clears the table, then loads the table of the system language.
    void Init();
    // The language code of the system language ("en" for every language without its own table).
    std::string GetCid() const;
    // The text of key (from English when the table is damaged and lacks it), or "[" + key + "]".
    std::string GetText(const std::string& key) const;
    // Loads the table of cid in place of the current one; a missing table keeps the current texts.
    void SetLanguage(const std::string& cid);
    // The raw XML of the system language's table, byte for byte; empty when there is none. It is
    // the text the table was loaded from when that table is in force (no second read).
    std::string getXMLText() const;
    // The loader behind Init and SetLanguage.
    void CreateResources(const std::string& cid);

    // Whether cid has the shape of a language code ("en", "zh-rCN"); nothing else names a file.
    static bool IsValidCid(const std::string& cid);

private:
    using Table = std::unordered_map<std::string, std::string>;
    enum class Read { Missing, Unreadable, Damaged, Whole };

    // The file of cid's table; empty when cid is not a language code.
    std::string TablePath(const std::string& cid) const;
    // Reads cid's table into table (left as it is unless the file parses), logging what is wrong;
    // raw, when given, gets the file's bytes (empty when it cannot be read).
    Read ReadTable(const std::string& cid, Table& table, std::string* raw = nullptr) const;
    // One log line naming the game's keys that a complete table lacks (they read as bracketed keys).
    void ReportMissingKeys(const std::string& cid) const;

    std::string assetsDir_;
    const Services* services_;
    Table resources;
    std::string resourcesCid_;  // the language of the last table read into resources, and its file
    std::string resourcesXml_;
    Table english_;  // filled only while the table in force is damaged
};

// One world's texts: made and loaded (Init) on the first Get, so a damaged table is reported when
// the game first shows a text; dropped by Reset or with the slot. The world names its slot in its
// registry; components reach the texts with Texts().
class LocalizationSlot {
public:
    // assetsDir empty: "assets" (the working folder's).
    LocalizationSlot(std::string assetsDir, const Services* services);
    LocalizationSlot(const LocalizationSlot&) = delete;
    LocalizationSlot& operator=(const LocalizationSlot&) = delete;

    Localization& Get();
    void Reset() { texts_.reset(); }
    // The folder the next Get reads from (a test's own tables); takes effect after Reset.
    void SetAssetsDir(std::string dir) { assetsDir_ = std::move(dir); }
    const std::string& AssetsDir() const { return assetsDir_; }

private:
    std::string assetsDir_;
    const Services* services_;
    std::unique_ptr<Localization> texts_;
};

}  // namespace zentrak
