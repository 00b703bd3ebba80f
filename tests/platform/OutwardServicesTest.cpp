/*
 * Checks the JSON writer and reader, the analytics log that appends one JSON object per line, and
 * the notification list kept in a file. Text written through JsonObject is read back through
 * JsonValue, so the two are tested against each other. Services are closed by leaving a scope and
 * opened again on the same path to show what reached the disk. Complaints are counted in the
 * captured log, and the fixture's clock supplies fixed times.
 */
#include <filesystem>
#include <fstream>

#include "platform/base/Log.h"
#include "platform/base/Services.h"
#include "platform/services/FileNotifications.h"
#include "platform/services/JsonLinesAnalytics.h"
#include "platform/services/JsonObject.h"
#include "platform/services/JsonValue.h"
#include "support/GameTest.h"
#include "support/TempDir.h"

namespace zentrak {
namespace {

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(JsonTextTest, StringsRoundTripThroughTheReader) {
    // The NUL case passes its length, 8, because a plain literal would end at the NUL. In the
    // ill-formed cases each bad byte comes back as its own U+FFFD (EF BF BD): C0 AF gives two of
    // them, ED A0 80 gives three.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", "plain"},
        {"quote \" and backslash \\", "quote \" and backslash \\"},
        {"line\nbreak\ttab\r", "line\nbreak\ttab\r"},
        {std::string("nul\0byte", 8), std::string("nul\0byte", 8)},
        {"\x01\x1f\x7f", "\x01\x1f\x7f"},
        {"Bônus diário 每日奖励 🎁", "Bônus diário 每日奖励 🎁"},
        // Not UTF-8: a lone continuation byte, a cut sequence, an overlong slash, a surrogate.
        {"a\x80z", "a\xEF\xBF\xBDz"},
        {"cut \xE6\xAF", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(JsonObject::Quote(input));
        const auto parsed = JsonValue::Parse(JsonObject::Quote(input));
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->Text(), expected);
    }
}

TEST(JsonTextTest, ReaderRefusesWhatIsNotStrictJson) {
    for (const char* bad : {"", "{", "{\"a\":}", "{\"a\":1,}", "[1 2]", "01", "1.", "\"\\x\"", "\"\\ud800\"",
                            "\"tab\there\"", "{} {}", "nul", "{a:1}"}) {
        EXPECT_FALSE(JsonValue::Parse(bad)) << bad;
    }
    // The brackets are balanced, so depth is the only ground for refusal.
    EXPECT_FALSE(JsonValue::Parse(std::string(100, '[') + std::string(100, ']'))) << "nesting is bounded";
    // The number -1.5e2 is -150, and the escaped surrogate pair d83c df81 joins into the single
    // code point U+1F381.
    const auto ok =
        JsonValue::Parse(" {\"n\": -1.5e2, \"s\": \"\\ud83c\\udf81\", \"a\": [true, false, null]} ");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->Find("n")->Number(), -150);
    EXPECT_EQ(ok->Find("s")->Text(), "🎁");
    EXPECT_EQ(ok->Find("a")->Items().size(), 3u);
}

class OutwardServicesTest : public test::GameTest {
protected:
    test::TempDir dir;
};

TEST_F(OutwardServicesTest, AnalyticsAppendsOneParsableLinePerEvent) {
    const std::string path = dir.File(JsonLinesAnalytics::kFileName);
    clock.Set(DateTime::FromCivil(2026, 3, 1, 9, 30, 0));
    {
        JsonLinesAnalytics analytics(path, &clock);
        analytics.CustomEvent("gameStart",
                              {{"playTime", 1}, {"level", std::string("level_1")}, {"coin", -5}});
        // The newline must be escaped, or this event would take two lines and the count of 4 below
        // would fail. The lone FF byte is not UTF-8 and must come back as U+FFFD.
        analytics.CustomEvent("social", {{"type", std::string("say \"hi\"\n\\ \xff")}});
        analytics.CustomEvent("noParams", {});
    }
    // Built without a clock on the existing file: opening must append, not truncate, for this to
    // become the fourth line.
    JsonLinesAnalytics({path}).CustomEvent("afterReopen", {{"n", INT32_MIN}});

    const auto lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 4u);
    std::vector<JsonValue> events;
    for (const auto& line : lines) {
        auto v = JsonValue::Parse(line);
        ASSERT_TRUE(v) << line;
        events.push_back(*v);
    }
    EXPECT_EQ(events[0].Find("event")->Text(), "gameStart");
    EXPECT_EQ(events[0].Find("time")->Text(), "2026-03-01 09:30:00");
    const JsonValue& params = *events[0].Find("params");
    EXPECT_EQ(params.Keys(), (std::vector<std::string>{"playTime", "level", "coin"}))
        << "kept in the order given";
    EXPECT_EQ(params.Find("playTime")->Number(), 1);
    EXPECT_EQ(params.Find("level")->Text(), "level_1");
    EXPECT_EQ(params.Find("coin")->Number(), -5);
    EXPECT_EQ(events[1].Find("params")->Find("type")->Text(), "say \"hi\"\n\\ \xEF\xBF\xBD");
    EXPECT_TRUE(events[2].Find("params")->Items().empty());
    EXPECT_EQ(events[3].Find("params")->Find("n")->Number(), INT32_MIN);
}

TEST_F(OutwardServicesTest, AnalyticsThatCannotOpenItsFileLogsOnceAndGoesOn) {
    // The folder does not exist, so the file cannot be created.
    JsonLinesAnalytics analytics(dir.File("missing-folder/analytics.jsonl"), &clock);
    analytics.CustomEvent("a", {});
    analytics.CustomEvent("b", {});
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].find("cannot be opened"), std::string::npos);
}

TEST_F(OutwardServicesTest, PendingNotificationsSurviveReopen) {
    const std::string path = dir.File(FileNotifications::kFileName);
    clock.Set(DateTime::FromCivil(2026, 1, 15, 12, 0, 0));
    {
        FileNotifications first(path, &clock);
        EXPECT_TRUE(first.Pending().empty());
        first.CancelAll();
        first.Schedule("Zentrak", "Daily Bonus: ???", 259200);
    }
    clock.AdvanceSeconds(3600);  // the next launch, an hour later, replaces the reminder
    {
        FileNotifications second(path, &clock);
        ASSERT_EQ(second.Pending().size(), 1u);
        // Schedule adds to the list, so without CancelAll the third reader would find two entries.
        second.CancelAll();
        second.Schedule("Zentrak", "Bônus \"diário\": ???", 259200);
    }
    FileNotifications third(path, &clock);
    ASSERT_EQ(third.Pending().size(), 1u);
    EXPECT_EQ(third.Pending()[0].title, "Zentrak");
    EXPECT_EQ(third.Pending()[0].message, "Bônus \"diário\": ???");
    // The second launch is at 12:00 plus 3600 s, which is 13:00 on the 15th; 259200 s is three
    // days, giving the 18th at 13:00.
    EXPECT_EQ(third.Pending()[0].fireAt, DateTime::FromCivil(2026, 1, 18, 13, 0, 0));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(OutwardServicesTest, DamagedNotificationsFileStartsEmptyAndIsReplaced) {
    const std::string path = dir.File(FileNotifications::kFileName);
    // Cut-off JSON, no JSON at all, and well-formed JSON whose fireAt is not a date must all count
    // as damage.
    for (const char* damage :
         {"{\"pending\":[{\"title\":\"x\"", "garbage",
          "{\"pending\":[{\"title\":\"a\",\"message\":\"b\",\"fireAt\":\"tomorrow\"}]}"}) {
        SCOPED_TRACE(damage);
        Log::Reset();
        Log::SetCapture(true);
        std::ofstream(path, std::ios::trunc) << damage;
        FileNotifications notifications(path, &clock);
        EXPECT_TRUE(notifications.Pending().empty());
        EXPECT_EQ(Log::Lines().size(), 1u);
        notifications.Schedule("Zentrak", "m", 10);
        // Read through a second object while the first is still open, so Schedule itself must have
        // saved, not the destructor.
        EXPECT_EQ(FileNotifications(path).Pending().size(), 1u);
    }
}

TEST_F(OutwardServicesTest, NotificationsThatCannotBeSavedStayInMemory) {
    FileNotifications notifications(dir.File("missing-folder/notifications.json"), &clock);
    notifications.Schedule("Zentrak", "one", 10);
    notifications.Schedule("Zentrak", "two", 10);
    EXPECT_EQ(notifications.Pending().size(), 2u);
    // Two saves failed, but the failure is reported once.
    EXPECT_EQ(Log::Lines().size(), 1u);
}

}  // namespace
}  // namespace zentrak
