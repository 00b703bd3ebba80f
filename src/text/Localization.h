#pragma once
// Localization: the UI texts of one language, a table from text key to text, filled from the
// string table <assets>/languages/<code>/strings.xml chosen by the device's system language.
// A key without a text reads as the key in square brackets, so a gap shows on screen. Only when
// the table in force is damaged (unreadable at start, or with entries that had to be skipped) do
// the keys it lacks read from the English table, so that the game still shows words.
//
// Created on first use and kept for the life of the process; main thread only.

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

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

    static Localization& Instance();
    // Drops the instance and the assets folder setting (the world as it closes, test fixtures).
    static void ResetInstance();
    // The assets folder the string tables are read from; set by the front-end before first use.
    static void SetAssetsDir(std::string dir);
    // The registry whose app service tells the system language (nullptr: no language); the
    // world names its own as it opens and nullptr as it closes.
    static void UseServices(const Services* services);
    static const std::string& AssetsDir();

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
    Localization();
    using Table = std::unordered_map<std::string, std::string>;
    enum class Read { Missing, Unreadable, Damaged, Whole };

    // The file of cid's table; empty when cid is not a language code.
    static std::string TablePath(const std::string& cid);
    // Reads cid's table into table (left as it is unless the file parses), logging what is wrong;
    // raw, when given, gets the file's bytes (empty when it cannot be read).
    static Read ReadTable(const std::string& cid, Table& table, std::string* raw = nullptr);
    // One log line naming the game's keys that a complete table lacks (they read as bracketed keys).
    void ReportMissingKeys(const std::string& cid) const;

    Table resources;
    std::string resourcesCid_;  // the language of the last table read into resources, and its file
    std::string resourcesXml_;
    Table english_;  // filled only while the table in force is damaged
};

}  // namespace zentrak
