// The shipped string tables: one per language code, each well-formed, with every key the screens
// ask for, in the language's own words, and loadable without a single complaint from the loader.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "platform/base/Log.h"
#include "platform/base/Services.h"
#include "platform/base/TextResource.h"
#include "platform/base/XmlDocument.h"
#include "platform/headless/HeadlessServices.h"
#include "support/GameTest.h"
#include "text/Localization.h"
#include "text/TextKeys.h"

namespace zentrak {
namespace {

namespace fs = std::filesystem;

// Every system language with a table of its own.
const std::map<std::string, std::string> kLanguages = {
    {"Czech", "cs"},
    {"Danish", "da"},
    {"Dutch", "nl"},
    {"English", "en"},
    {"Finnish", "fi"},
    {"French", "fr"},
    {"German", "de"},
    {"Hungarian", "hu"},
    {"Indonesian", "in"},
    {"Italian", "it"},
    {"Japanese", "ja"},
    {"Korean", "ko"},
    {"Norwegian", "nb"},
    {"Polish", "pl"},
    {"Portuguese", "pt"},
    {"Romanian", "ro"},
    {"Russian", "ru"},
    {"Spanish", "es"},
    {"Swedish", "sv"},
    {"Thai", "th"},
    {"Turkish", "tr"},
    {"Vietnamese", "vi"},
    {"ChineseSimplified", "zh-rCN"},
    {"ChineseTraditional", "zh"},
};

// The folder with the shipped assets is set by the build. The tests here only read from it.
fs::path LanguagesDir() {
    return fs::path(ZENTRAK_ASSETS_DIR) / "languages";
}

// The entries of one table as the file holds them; fails the test on any structural fault.
std::map<std::string, std::string> ReadEntries(const std::string& cid) {
    std::map<std::string, std::string> entries;
    const RegularFileText file =
        ReadTextResource((LanguagesDir() / cid / "strings.xml").string(), Localization::MAX_TABLE_BYTES);
    EXPECT_TRUE(file.Ok()) << cid << ": no table (" << file.why << ")";
    if (!file.Ok()) return entries;
    XmlDocument doc;
    EXPECT_TRUE(doc.Parse(file.text)) << cid << ": " << doc.Error();
    EXPECT_FALSE(doc.Nodes().empty());
    // The lines below read the first node and the root, so both must exist even when the checks
    // above have already failed.
    if (doc.Nodes().empty() || !doc.Root()) return entries;
    EXPECT_EQ(doc.Nodes()[0].kind, XmlNode::Kind::Declaration) << cid;
    EXPECT_EQ(doc.Root()->name, "resources") << cid;
    for (const XmlNode& node : doc.Root()->children) {
        // Children that aren't elements, such as comments or the blanks between entries, are
        // passed over.
        if (!node.IsElement()) continue;
        EXPECT_EQ(node.name, "string") << cid;
        const std::string* name = node.Attribute("name");
        EXPECT_TRUE(name) << cid << ": entry without name";
        if (!name) continue;
        // emplace leaves an existing entry alone and reports false, so a repeated key fails here
        // and the first text stays, just as the loader keeps the first.
        EXPECT_TRUE(entries.emplace(*name, node.InnerText()).second) << cid << ": " << *name << " twice";
    }
    return entries;
}

// The result is a set, so a translation may reorder or repeat its placeholders: "{1} of {0}"
// equals "{0} / {1}". Dropping one or adding a new one makes a difference.
std::set<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{\d+\})");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator();
         ++it)
        found.insert(it->str());
    return found;
}

// Counts the bytes that start a character: UTF-8 continuation bytes have the form 10xxxxxx and are
// left out. For "ä", stored as C3 A4, C3 masks to C0 and counts, A4 masks to 80 and doesn't, so
// the result is 1.
size_t CodePoints(const std::string& utf8) {
    return std::count_if(utf8.begin(), utf8.end(),
                         [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

TEST(TextKeysTest, ListHasNoDuplicates) {
    const std::set<std::string> unique(TextKeys::ALL.begin(), TextKeys::ALL.end());
    EXPECT_EQ(unique.size(), TextKeys::ALL.size());
}

TEST(StringTablesTest, OneTablePerLanguageCode) {
    std::set<std::string> expected;
    for (const auto& [language, cid] : kLanguages) expected.insert(cid);
    std::set<std::string> shipped;
    for (const auto& entry : fs::directory_iterator(LanguagesDir()))
        if (entry.is_directory()) shipped.insert(entry.path().filename().string());
    // Comparing whole sets catches both directions: a language whose folder is missing and a
    // folder that no language uses.
    EXPECT_EQ(shipped, expected);
}

TEST(StringTablesTest, EveryTableHasExactlyTheKeysOfTheGame) {
    const std::set<std::string> keys(TextKeys::ALL.begin(), TextKeys::ALL.end());
    for (const auto& [language, cid] : kLanguages) {
        const auto entries = ReadEntries(cid);
        for (const std::string& key : keys) {
            const auto it = entries.find(key);
            // This has to stop the test, because the next check reads through the iterator.
            ASSERT_NE(it, entries.end()) << cid << ": no " << key;
            // The search works on bytes, so the no-break space stands for its two bytes C2 and A0.
            // A text made up only of these and plain blanks counts as empty.
            EXPECT_NE(it->second.find_first_not_of(" \t\r\n\u00a0"), std::string::npos)
                << cid << ": empty " << key;
        }
        for (const auto& [key, text] : entries)
            EXPECT_TRUE(keys.contains(key)) << cid << ": unknown key " << key;
    }
}

TEST(StringTablesTest, TextsShowAsWritten) {
    const auto english = ReadEntries("en");
    for (const auto& [language, cid] : kLanguages) {
        for (const auto& [key, text] : ReadEntries(cid)) {
            // Android escapes are not decoded here, so they would reach the screen as typed.
            EXPECT_EQ(text.find_first_of("\\'\""), std::string::npos) << cid << ": " << key << " = " << text;
            EXPECT_EQ(text.find('\n'), std::string::npos) << cid << ": " << key;
            // A key that English lacks is reported by EveryTableHasExactlyTheKeysOfTheGame; here
            // the guard keeps at() from throwing.
            if (english.contains(key)) {
                EXPECT_EQ(Placeholders(text), Placeholders(english.at(key))) << cid << ": " << key;
            }
        }
    }
}

TEST(StringTablesTest, EveryTableIsTranslated) {
    const auto english = ReadEntries("en");
    for (const auto& [language, cid] : kLanguages) {
        if (cid == "en") continue;
        const auto entries = ReadEntries(cid);
        // Only longer texts are compared with English. Short captions such as "OK" may rightly be
        // the same in two languages.
        for (const char* key : {TextKeys::HELP1, TextKeys::HELP2, TextKeys::SHARE2, TextKeys::QUIT,
                                TextKeys::RATE1, TextKeys::NO_VIDEO, TextKeys::NEXT_BONUS})
            EXPECT_NE(entries.at(key), english.at(key)) << cid << ": " << key;
        EXPECT_NE(entries.at(TextKeys::SHARE2).find("Zentrak"), std::string::npos) << cid;
    }
}

TEST(StringTablesTest, ButtonCaptionsStayShort) {
    // The limit is in code points, not bytes, so scripts with longer encodings get the same room:
    // 18 Cyrillic letters pass although they take 36 bytes.
    constexpr size_t kMaxCaption = 18;
    for (const auto& [language, cid] : kLanguages) {
        const auto entries = ReadEntries(cid);
        for (const char* key :
             {TextKeys::RETRY, TextKeys::MORE, TextKeys::USE, TextKeys::WATCH_VIDEO_CONTINUE, TextKeys::OK,
              TextKeys::BUY, TextKeys::MAX, TextKeys::FREE, TextKeys::WATCH_VIDEO, TextKeys::YES,
              TextKeys::NO, TextKeys::SURE, TextKeys::CONNECT, TextKeys::CLOSE, TextKeys::HOLD,
              TextKeys::DRAG, TextKeys::CLAIMED})
            EXPECT_LE(CodePoints(entries.at(key)), kMaxCaption)
                << cid << ": " << key << " = " << entries.at(key);
    }
}

class ShippedTablesTest : public test::GameTest {};

TEST_F(ShippedTablesTest, EachSystemLanguageLoadsItsTableCleanly) {
    HeadlessAppControl app;
    Registry().Set<IAppControl>(&app);
    UseAssets(ZENTRAK_ASSETS_DIR);
    for (const auto& [language, cid] : kLanguages) {
        // Each language needs a fresh instance, since the table is chosen and loaded when Texts()
        // creates it. The log is cleared and the language set before that call, so the lines
        // checked below belong to this load alone.
        UseAssets(ZENTRAK_ASSETS_DIR);
        Log::Reset();
        Log::SetCapture(true);
        app.language = language;
        Localization& loc = Texts();
        EXPECT_EQ(loc.GetCid(), cid);
        // The message reads front() only when the check fails, and then the log has at least one
        // line.
        EXPECT_TRUE(Log::Lines().empty()) << language << ": " << Log::Lines().front();
        for (const char* key : TextKeys::ALL)
            EXPECT_NE(loc.GetText(key), "[" + std::string(key) + "]") << cid;
        EXPECT_FALSE(loc.getXMLText().empty()) << cid;
    }
}

}  // namespace
}  // namespace zentrak
