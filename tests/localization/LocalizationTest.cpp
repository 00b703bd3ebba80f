// The string-table loader: language choice, entry rules, logs, and what a bad code or a damaged
// table does. Each test writes its own small tables into a scratch assets folder.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/base/Log.h"
#include "platform/base/Services.h"
#include "platform/headless/HeadlessServices.h"
#include "support/GameTest.h"
#include "text/Localization.h"
#include "text/TextKeys.h"

namespace zentrak {
namespace {

namespace fs = std::filesystem;

// The line break lets the root element start on a line of its own. Tests that join it to a string
// literal wrap it in std::string first, as two plain character pointers cannot be added.
constexpr const char* kHeader = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// The entries go in unescaped and unchecked, so a caller can pass faulty markup on purpose. The
// closing tag follows them directly: Table("<string>") would give a table whose entry is never
// closed.
std::string Table(const std::string& entries) {
    return kHeader + ("<resources>\n" + entries + "</resources>\n");
}

// A test first writes its tables, then calls Create, which loads the one for the language it
// names. Later tables are picked up through SetLanguage. To start up a second time within one
// test, call UseAssets again before Create.
class LocalizationTest : public test::GameTest {
protected:
    LocalizationTest() {
        // The test's name is part of the path, so differently named tests that run at the same
        // time don't see each other's tables.
        assets =
            fs::temp_directory_path() /
            ("zentrak_lang_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was killed never reached the destructor, and its leftover tables would break
        // tests that count on a language having none.
        fs::remove_all(assets);
        fs::create_directories(assets / "languages");
        UseAssets(assets.string());
        // The registry holds a pointer to the member, so a later write to app.language is seen by
        // the loader without another Set.
        Registry().Set<IAppControl>(&app);
    }
    ~LocalizationTest() override { fs::remove_all(assets); }

    // Binary mode keeps byte-order marks and line ends exactly as given. The stream is a temporary
    // that closes at the end of its statement, so the file is complete before anything loads it.
    // An existing file is replaced.
    void WriteFile(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    void WriteTable(const std::string& cid, const std::string& text) {
        WriteFile(assets / "languages" / cid / "strings.xml", text);
    }
    // The instance for the given system language, created now.
    Localization& Create(const std::string& language = "English") {
        // The language has to be set before Texts() is called, because creating the instance
        // already reads it to pick the table.
        app.language = language;
        return Texts();
    }

    fs::path assets;
    HeadlessAppControl app;
};

// The lookup is silent; the load names once what a complete table lacks of the game's keys.
TEST_F(LocalizationTest, MissingKeyShowsBracketedKeyWithoutLogAtLookup) {
    WriteTable("en", Table("<string name=\"quit\">Quit?</string>"));
    Localization& loc = Create();
    ASSERT_EQ(Log::Lines().size(), 1u);
    // Every key but the one the table holds.
    const size_t lacking = std::size(TextKeys::ALL) - 1;
    // Eight keys are spelled out and the rest shrink to "...", while the count still covers them
    // all. A shorter list, as in ACompleteTableNamesTheKeysItLacksOnce, ends without the dots.
    EXPECT_EQ(Log::Lines()[0],
              "Xml en lacks " + std::to_string(lacking) +
                  " texts: best_score, score, retry, more, share, share2, copied, hold, ...");
    // The line from the load is dropped here, so the final check for an empty log covers the
    // lookups alone.
    Log::Reset();
    Log::SetCapture(true);
    EXPECT_EQ(loc.GetText("retry"), "[retry]");
    EXPECT_EQ(loc.GetText("Quit"), "[Quit]");  // keys are case-sensitive
    EXPECT_EQ(loc.GetText("quit"), "Quit?");
    EXPECT_TRUE(Log::Lines().empty());
}

// The match is exact: "German" gives "de" but "german" falls to "en", as does any name in the list
// without a code of its own. Plain "Chinese" is such a name; only the two longer forms have codes.
TEST_F(LocalizationTest, SystemLanguageChoosesCode) {
    const struct {
        const char* language;
        const char* cid;
    } cases[] = {
        {"English", "en"},
        {"German", "de"},
        {"Norwegian", "nb"},
        {"Indonesian", "in"},
        {"ChineseSimplified", "zh-rCN"},
        {"ChineseTraditional", "zh"},
        {"Chinese", "en"},
        {"Greek", "en"},
        {"Ukrainian", "en"},
        {"Unknown", "en"},
        {"", "en"},
        {"german", "en"},
    };
    // One instance serves all rows, which shows that GetCid asks for the system language at each
    // call and doesn't remember the one it was created with. No table is needed, since only the
    // code is checked.
    Localization& loc = Create();
    for (const auto& c : cases) {
        app.language = c.language;
        EXPECT_EQ(loc.GetCid(), c.cid) << c.language;
    }
    Registry().Set<IAppControl>(nullptr);
    EXPECT_EQ(loc.GetCid(), "en") << "no app service";
}

TEST_F(LocalizationTest, CreationLoadsTableOfSystemLanguage) {
    WriteTable("en", Table("<string name=\"yes\">Yes</string>"));
    WriteTable("nb", Table("<string name=\"yes\">Ja</string>"));
    const struct {
        const char* language;
        const char* yes;
    } cases[] = {{"Norwegian", "Ja"}, {"Greek", "Yes"}, {"Chinese", "Yes"}};
    for (const auto& c : cases) {
        // This makes the next Create start afresh. With the first row's instance still in place,
        // "Greek" would answer "Ja" instead of "Yes".
        UseAssets(assets.string());
        EXPECT_EQ(Create(c.language).GetText("yes"), c.yes) << c.language;
    }
}

TEST_F(LocalizationTest, EntryRules) {
    // Each line of this table tests one rule. Among them: a namespace prefix doesn't matter as
    // long as the local name is "string", other elements are ignored, and a repeated name keeps
    // its first text.
    WriteTable("en",
               Table("<!-- a comment is skipped -->\n"
                     "<string name=\"quit\">First</string>\n"
                     "<string name=\"quit\">Second</string>\n"
                     "<a:string xmlns:a=\"urn:x\" name=\"prefixed\">Counted</a:string>\n"
                     "<plural name=\"other\">Skipped</plural>\n"
                     "<string name=\"help1\"></string>\n"
                     "<string name=\"help2\"/>\n"
                     "<string name=\"markup\">A &amp; <b>B</b> &#x263A; &lt;c&gt;<![CDATA[<d>]]></string>\n"
                     "<string name=\"spaces\"><b>x</b> <i>y</i></string>\n"));
    Localization& loc = Create();
    EXPECT_EQ(loc.GetText("quit"), "First");
    EXPECT_TRUE(Log::Contains("quit has multiple values!"));
    EXPECT_EQ(loc.GetText("prefixed"), "Counted");
    EXPECT_EQ(loc.GetText("other"), "[other]");
    // An entry that is present but empty gets this sentence, whether written with an end tag or
    // self-closed. Brackets are for keys without an entry.
    EXPECT_EQ(loc.GetText("help1"), "No Text for help1 found");
    EXPECT_EQ(loc.GetText("help2"), "No Text for help2 found");
    // Only the text survives: "&amp;" becomes "&", the b tags drop and leave "B", the character
    // reference becomes U+263A, "&lt;c&gt;" becomes "<c>", and the CDATA part adds "<d>" as it
    // stands.
    EXPECT_EQ(loc.GetText("markup"), "A & B \u263A <c><d>");
    // The blank between the two elements is text of its own and must not be lost, or the result
    // would be "xy".
    EXPECT_EQ(loc.GetText("spaces"), "x y");
}

TEST_F(LocalizationTest, MissingTableLogsAndKeepsTexts) {
    Localization& loc = Create("French");  // no fr table: every lookup is bracketed
    EXPECT_TRUE(Log::Contains("Couldnt find xml"));
    EXPECT_EQ(loc.GetText("yes"), "[yes]");

    WriteTable("de", Table("<string name=\"yes\">Ja</string>"));
    loc.SetLanguage("de");
    EXPECT_EQ(loc.GetText("yes"), "Ja");
    // Without this, the line left by the missing French table would satisfy the next check even if
    // "it" logged nothing.
    Log::Reset();
    Log::SetCapture(true);
    loc.SetLanguage("it");
    EXPECT_TRUE(Log::Contains("Couldnt find xml"));
    EXPECT_EQ(loc.GetText("yes"), "Ja") << "a missing table keeps the texts in force";
}

TEST_F(LocalizationTest, SetLanguageReplacesTable) {
    WriteTable("en", Table("<string name=\"yes\">Yes</string><string name=\"only_en\">E</string>"));
    WriteTable("zh-rCN", Table("<string name=\"yes\">是</string>"));
    Localization& loc = Create();
    loc.SetLanguage("zh-rCN");
    EXPECT_EQ(loc.GetText("yes"), "是");
    EXPECT_EQ(loc.GetText("only_en"), "[only_en]") << "no fallback to another language";
    // Init goes back to the table of the system language, which is still English here although
    // zh-rCN was in force.
    loc.Init();
    EXPECT_EQ(loc.GetText("yes"), "Yes");
}

TEST_F(LocalizationTest, CodeNeverNamesAFileOutsideTheLanguagesFolder) {
    WriteTable("en", Table("<string name=\"yes\">Yes</string>"));
    const std::string leak = Table("<string name=\"yes\">Leaked</string>");
    // Both decoys are real, readable tables. "../outside" and "en/../../outside" lead from the
    // languages folder to the first, and "EN" names the second. A loader that merely joined the
    // path would show "Leaked", so a refusal can't be mistaken for a file that isn't there.
    WriteFile(assets / "outside" / "strings.xml", leak);
    WriteFile(assets / "languages" / "EN" / "strings.xml", leak);
    Localization& loc = Create();
    // Besides paths, the list holds near misses: wrong length, wrong case, a region without its
    // "r", and "en" with a single blank or line break behind it.
    const char* badCodes[] = {"../outside", "../../outside", "en/../../outside", "/etc",  "EN",
                              "e",          "eng",           "zh-rcn",           "zh-CN", "",
                              "en ",        "en\n"};
    for (const char* cid : badCodes) {
        // Clearing the log for each code makes every one of them earn its own line.
        Log::Reset();
        Log::SetCapture(true);
        loc.SetLanguage(cid);
        EXPECT_EQ(loc.GetText("yes"), "Yes") << cid;
        EXPECT_TRUE(Log::Contains("Couldnt find xml")) << cid;
    }
    for (const char* good : {"en", "nb", "zh-rCN", "pt-rBR"})
        EXPECT_TRUE(Localization::IsValidCid(good)) << good;
}

TEST_F(LocalizationTest, DamagedTableKeepsTextsInForce) {
    WriteTable("en", Table("<string name=\"yes\">Yes</string>"));
    Localization& loc = Create();
    // The four kinds of damage are a missing end, a mistyped end tag, a file of zero bytes and a
    // declaration with no root element.
    const struct {
        const char* cid;
        std::string text;
    } cases[] = {
        {"de", std::string(kHeader) + "<resources><string name=\"yes\">Ja</string>"},  // cut short
        {"fr", std::string(kHeader) + "<resources><string name=\"yes\">Oui</strin></resources>"},
        {"es", ""},
        {"pt", std::string(kHeader)},
    };
    for (const auto& c : cases) {
        WriteTable(c.cid, c.text);
        Log::Reset();
        Log::SetCapture(true);
        loc.SetLanguage(c.cid);
        // Loading is all or nothing here: "Ja" stands complete before the cut, yet it isn't taken
        // over.
        EXPECT_EQ(loc.GetText("yes"), "Yes") << c.cid;
        // A refused table logs this one line and no list of the keys it lacks.
        ASSERT_EQ(Log::Lines().size(), 1u) << c.cid;
        EXPECT_TRUE(Log::Lines()[0].starts_with("Couldnt read xml " + std::string(c.cid) + ": "))
            << Log::Lines()[0];
    }
}

// A damaged table at start-up: the keys it lacks read from English; "[key]" is left for keys that
// no table has. Once an intact table is in force, its gaps show again.
TEST_F(LocalizationTest, DamagedTableAtStartFallsBackToEnglishKeyByKey) {
    WriteTable("en", Table("<string name=\"yes\">Yes</string><string name=\"no\">No</string>"));
    // The last column separates two kinds of damage. A table that doesn't parse gives nothing, so
    // even "yes" comes from English. One that parses but has a bad entry keeps its good ones, so
    // "yes" stays "Ja" and only "no" is filled in.
    const struct {
        const char* what;
        std::string de;
        const char* yes;
    } cases[] = {
        {"cut short", std::string(kHeader) + "<resources><string name=\"yes\">Ja</string>", "Yes"},
        {"empty file", "", "Yes"},
        {"an entry without a name", Table("<string name=\"yes\">Ja</string><string>Nein</string>"), "Ja"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UseAssets(assets.string());
        WriteTable("de", c.de);
        Localization& loc = Create("German");
        EXPECT_EQ(loc.GetText("yes"), c.yes);
        EXPECT_EQ(loc.GetText("no"), "No");
        EXPECT_EQ(loc.GetText("retry"), "[retry]");
    }
    WriteTable("fr", Table("<string name=\"yes\">Oui</string>"));
    Texts().SetLanguage("fr");
    EXPECT_EQ(Texts().GetText("no"), "[no]");
}

// Markup nested far deeper than any text needs (a hostile or broken file) is refused with one log
// line instead of being walked level by level; the game keeps its English texts.
TEST_F(LocalizationTest, DeeplyNestedTableIsRefused) {
    WriteTable("en", Table("<string name=\"yes\">Yes</string><string name=\"no\">No</string>"));
    // The tags add up to 700,000 bytes (3 to open and 4 to close, 100,000 times). That stays below
    // the 1 MiB limit on a table, so depth and not size is what gets it refused.
    const int depth = 100'000;
    std::string deep;
    for (int i = 0; i < depth; ++i) deep += "<b>";
    for (int i = 0; i < depth; ++i) deep += "</b>";
    WriteTable("de", Table("<string name=\"yes\">Ja</string><string name=\"deep\">" + deep + "</string>"));
    Localization& loc = Create("German");
    // The "Ja" entry comes before the deep one and is sound, but the table is dropped as a whole.
    EXPECT_EQ(loc.GetText("yes"), "Yes");
    EXPECT_EQ(loc.GetText("no"), "No");
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_TRUE(Log::Lines()[0].starts_with("Couldnt read xml de: ")) << Log::Lines()[0];
    EXPECT_NE(Log::Lines()[0].find("nested deeper than"), std::string::npos) << Log::Lines()[0];

    // Nesting a text may well use still loads.
    WriteTable("fr", Table("<string name=\"yes\"><b><i><u>Oui</u></i></b></string>"));
    loc.SetLanguage("fr");
    EXPECT_EQ(loc.GetText("yes"), "Oui");
}

// Every key of the game but the ones named, as a complete table.
std::string TableWithout(std::initializer_list<std::string_view> left) {
    std::string entries;
    for (const char* key : TextKeys::ALL)
        if (std::find(left.begin(), left.end(), key) == left.end())
            entries += "<string name=\"" + std::string(key) + "\">t</string>";
    return Table(entries);
}

TEST_F(LocalizationTest, ACompleteTableNamesTheKeysItLacksOnce) {
    WriteTable("de", TableWithout({TextKeys::RETRY, TextKeys::NO_VIDEO}));
    Localization& loc = Create("German");
    EXPECT_EQ(Log::Lines(), std::vector<std::string>{"Xml de lacks 2 texts: retry, no_video"});
    EXPECT_EQ(loc.GetText(TextKeys::RETRY), "[retry]");
    // Looking up a lacking key adds nothing to the line written by the load.
    EXPECT_EQ(Log::Lines().size(), 1u);
    // A table with every key says nothing.
    WriteTable("fr", TableWithout({}));
    loc.SetLanguage("fr");
    EXPECT_EQ(Log::Lines().size(), 1u);
}

TEST_F(LocalizationTest, EntityDeclarationsAreNamedAndLeftAsWritten) {
    WriteTable(
        "en",
        "<?xml version=\"1.0\"?><!DOCTYPE resources [<!ENTITY game \"Zentrak\">]>"
        "<resources><string name=\"quit\">Quit &game;?</string><string name=\"ok\">OK &amp; on</string>"
        "</resources>");
    Localization& loc = Create();
    // The declared entity keeps its "&game;" form, while the predefined "&amp;" in the next text
    // is still decoded.
    EXPECT_EQ(loc.GetText("quit"), "Quit &game;?");
    EXPECT_EQ(loc.GetText("ok"), "OK & on");
    EXPECT_TRUE(Log::Contains("Xml en declares entities; they are not expanded and show as written"));
    // A doctype without entities is no news.
    Log::Reset();
    Log::SetCapture(true);
    WriteTable("fr", "<!DOCTYPE resources><resources><string name=\"quit\">Quitter ?</string></resources>");
    loc.SetLanguage("fr");
    EXPECT_EQ(loc.GetText("quit"), "Quitter ?");
    // The log isn't expected to be empty: this table holds only "quit", so the load may name the
    // other keys. Only a line about entities would be wrong.
    for (const std::string& line : Log::Lines()) EXPECT_EQ(line.find("entities"), std::string::npos) << line;
}

// A text a screen would lay out at every frame is bounded: longer ones are skipped with a line,
// and the table counts as damaged, so English fills the gap.
TEST_F(LocalizationTest, AnOverlongTextIsSkippedAndEnglishStandsIn) {
    WriteTable("en", Table("<string name=\"quit\">Quit?</string><string name=\"ok\">OK</string>"));
    // The bound is inclusive and counts bytes: a text of exactly MAX_TEXT_BYTES is kept, one byte
    // more is skipped. Both sit in one table to show that the skipped entry doesn't take its
    // neighbour with it.
    const std::string atBound(Localization::MAX_TEXT_BYTES, 'a');
    WriteTable("de", Table("<string name=\"quit\">" + std::string(Localization::MAX_TEXT_BYTES + 1, 'x') +
                           "</string><string name=\"ok\">" + atBound + "</string>"));
    Localization& loc = Create("German");
    EXPECT_EQ(loc.GetText("quit"), "Quit?");
    EXPECT_EQ(loc.GetText("ok"), atBound);
    EXPECT_TRUE(Log::Contains("quit in xml de is longer than 2 KiB; skipped"));
}

// A FIFO, a device or a huge file in a table's place is refused at once (a FIFO's open would wait
// for a writer for ever): the texts in force stay, as for a table that does not parse.
TEST_F(LocalizationTest, ATableThatIsNoRegularFileOrTooLargeIsRefused) {
    WriteTable("en", Table("<string name=\"quit\">Quit?</string>"));
    const fs::path de = assets / "languages" / "de" / "strings.xml";
    // The cases create the file themselves, so WriteTable, which would also make the folder, isn't
    // used. Neither mkfifo nor create_symlink makes a missing parent.
    fs::create_directories(de.parent_path());
    const struct {
        const char* what;
        std::function<void()> make;
        const char* why;
    } cases[] = {
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(de.c_str(), 0644), 0); }, "not a regular file"},
        {"link to /dev/zero", [&] { fs::create_symlink("/dev/zero", de); }, "not a regular file"},
        {"sparse file",
         [&] {
             std::ofstream(de) << "<resources>";
             // Growing the file by resizing avoids writing a megabyte of content. The result is
             // one byte over the limit, the smallest size that must be refused.
             fs::resize_file(de, Localization::MAX_TABLE_BYTES + 1);
         },
         "larger than 1 MiB"},
    };
    for (const auto& c : cases) {
        // The previous case's entry has to go first, because mkfifo and create_symlink both fail
        // on a path that exists. For the link, this removes the link and not its target.
        fs::remove(de);
        c.make();
        UseAssets(assets.string());
        Log::Reset();
        Log::SetCapture(true);
        Localization& loc = Create("German");
        EXPECT_EQ(loc.GetText("quit"), "Quit?") << c.what;
        EXPECT_TRUE(Log::Contains(std::string("Couldnt read xml de: ") + c.why)) << c.what;
        // A refused file leaves no raw text behind either, even though the English texts stand in.
        EXPECT_EQ(loc.getXMLText(), "") << c.what;
    }
}

TEST_F(LocalizationTest, UnusualShapesStillLoad) {
    // No table exists yet, so "yes" would read "[yes]" if one of the loads below failed.
    Localization& loc = Create();
    const struct {
        const char* cid;
        std::string text;
    } cases[] = {
        {"de", "<resources><string name=\"yes\">Ja</string></resources>"},  // no declaration
        {"fr",
         std::string(kHeader) + "<!-- fr -->\n<resources><string name=\"yes\">Oui</string></resources>"},
    };
    for (const auto& c : cases) {
        WriteTable(c.cid, c.text);
        loc.SetLanguage(c.cid);
        EXPECT_NE(loc.GetText("yes"), "[yes]") << c.cid;
    }
    // An entity XML does not define stays as written rather than losing the table.
    WriteTable("it", Table("<string name=\"yes\">S&igrave;</string>"));
    loc.SetLanguage("it");
    EXPECT_EQ(loc.GetText("yes"), "S&igrave;");
}

TEST_F(LocalizationTest, EntryWithoutNameIsSkipped) {
    WriteTable(
        "en",
        Table("<string>Nameless</string><string name=\"\">Empty</string><string name=\"yes\">Yes</string>"));
    Localization& loc = Create();
    EXPECT_EQ(loc.GetText("yes"), "Yes");
    // An empty name counts as no name: the text "Empty" isn't stored under the key "".
    EXPECT_EQ(loc.GetText(""), "[]");
    // The whole log is compared. A bad entry makes the table count as damaged, so no line lists
    // the many keys it lacks.
    EXPECT_EQ(Log::Lines(),
              (std::vector<std::string>{"String without name in xml en", "String without name in xml en"}));
}

TEST_F(LocalizationTest, XmlTextIsTheRawTableOfSystemLanguage) {
    const std::string de = Table("<string name=\"yes\">Ja &amp; gut</string>");
    WriteTable("de", de);
    WriteTable("en", Table("<string name=\"yes\">Yes</string>"));
    Localization& loc = Create("German");
    loc.SetLanguage("en");
    // The raw text follows the system language, still German, and not the English table in force.
    // "&amp;" stays undecoded.
    EXPECT_EQ(loc.getXMLText(), de);
    app.language = "Thai";
    EXPECT_EQ(loc.getXMLText(), "");
}

TEST_F(LocalizationTest, XmlTextOfTheTableInForceIsTheBytesItWasReadFrom) {
    // A byte-order mark and Windows line ends stay as they are; the file is not read again.
    const std::string de = "\xEF\xBB\xBF" + Table("<string name=\"yes\">Ja</string>\r\n<!-- \xC3\xA4 -->");
    WriteTable("de", de);
    Localization& loc = Create("German");
    // With the file gone, the text can only come from what was kept at load time.
    fs::remove_all(assets / "languages" / "de");
    EXPECT_EQ(loc.getXMLText(), de);
    EXPECT_EQ(loc.GetText("yes"), "Ja");
}

}  // namespace
}  // namespace zentrak
