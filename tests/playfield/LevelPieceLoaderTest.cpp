/*
 * Feeds small XML texts to LevelPieceLoader::Parse and checks what comes back: null with a message
 * that names the fault, or a piece with the expected contents. Many inputs are a valid floor with
 * something added, so that a refusal points at the addition. The last test works on real files
 * instead: it writes a folder, lets PlayfieldScene load it, and reads the captured log to see
 * which files were skipped and why.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/world/PlayfieldScene.h"
#include "platform/base/Log.h"
#include "playfield/LevelPieceLoader.h"
#include "support/GameTest.h"

namespace zentrak {
namespace {

// The closing tag is fixed, so root may change attributes but must stay a <piece>. Cases with a
// truncated text or another root element are written out in full instead.
std::string Piece(const std::string& body, const std::string& root = "<piece name=\"p\" kind=\"line\">") {
    return root + body + "</piece>";
}
// Meets the floor rules by itself, so what a case appends is the thing under test. A body with its
// own <floor> must leave this out, since a second one is refused.
const std::string kFloor = "<floor><line points=\"0,0 0,10\"/></floor>";

// count copies of make(i), one after the other.
template <class Make>
std::string Many(size_t count, Make make) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += make(i);
    return text;
}
// The index wraps at 90, which keeps y between 0 and 8.9 on the 10 unit floor for any count: coin
// 89 is at 8.9 and coin 90 is back at 0. Coins may share a place, as the test at the limits relies
// on.
std::string CoinAt(size_t i) {
    return "<coin x=\"0\" y=\"" + std::to_string(0.1 * static_cast<double>(i % 90)) + "\"/>";
}
// The index goes into the name because a repeated element name is an error of its own and would
// hide the count limit. The shared position is no fault to the loader.
std::string GapAt(size_t i) {
    return "<gap name=\"g" + std::to_string(i) + "\" x=\"2\" y=\"5\" width=\"0.1\" height=\"0.1\"/>";
}

// Holds one refused text. The message is searched for inside the error, so wording around it may
// change without touching the table.
struct BadCase {
    std::string xml;
    std::string message;  // expected part of the error
};

TEST(LevelPieceLoaderTest, MalformedOrInconsistentPiecesSayWhatIsWrong) {
    // Where a text breaks two rules, its message also fixes which check comes first. The line "0,0
    // 1,10" both slants off the bottom edge and ends at x = 1, and the end is what must be
    // reported. The 257 points climb to y = 256, far above 60 units, yet the point count is named.
    // The deeply nested coin closes each tag it opens, so it is well-formed and must be refused
    // for its depth.
    const BadCase cases[] = {
        {"<piece name=\"p\" kind=\"line\"><floor>", "not well-formed XML"},
        {"<level name=\"p\"/>", "root element is <level>"},
        {Piece(kFloor, "<piece kind=\"line\">"), "lacks attribute 'name'"},
        {Piece(kFloor, "<piece name=\"p\" kind=\"middle\">"), "kind must be start or line"},
        {Piece(""), "no <floor> with a <line>"},
        {Piece(kFloor + kFloor), "more than one <floor>"},
        {Piece(kFloor + "<rock x=\"0\" y=\"1\"/>"), "unknown element <rock>"},
        {Piece(kFloor + "<coin x=\"0\" y=\"1\" colour=\"red\"/>"), "unknown attribute 'colour'"},
        {Piece(kFloor + "<coin x=\"zero\" y=\"1\"/>"), "'x' is not a number: 'zero'"},
        {Piece(kFloor + "<coin x=\"1e99\" y=\"1\"/>"), "'x' is not a number"},
        {Piece(kFloor + "<coin y=\"1\"/>"), "lacks attribute 'x'"},
        {Piece("<floor><line points=\"0,0 0;10\"/></floor>"), "is not 'x,y'"},
        {Piece("<floor><line points=\"0,0\"/></floor>"), "needs at least two points"},
        {Piece("<floor><line points=\"0,0 1,10\"/></floor>"), "must end at x = 0 on the top edge"},
        {Piece("<floor><line points=\"0.5,0 0,10\"/></floor>"), "must start at (0, 0)"},
        {Piece("<floor><line points=\"0,0 1,5 0,10\"/></floor>"), "leave the bottom edge vertically"},
        {Piece("<floor><line points=\"0,0 0,5 0,4 0,10\"/></floor>"), "must climb at every point"},
        {Piece("<floor><line points=\"0,0 0,4\"/><line points=\"0,7 0,10\"/></floor>"), "too long to cross"},
        {Piece("<floor><line points=\"0,0 0,4\"/><line points=\"0,5 0,10\"/></floor>"),
         "closed by the line's round"},
        {Piece(kFloor + "<gap shape=\"hexagon\" x=\"0\" y=\"1\"/>"), "unknown shape 'hexagon'"},
        {Piece(kFloor + "<gap shape=\"circle\" x=\"0\" y=\"1\" radius=\"-1\"/>"), "'radius' must be above 0"},
        {Piece(kFloor + "<obstacle x=\"5\" y=\"1\" width=\"1\" height=\"1\"/>"), "lies outside the piece"},
        // Sizes far beyond the view: only the centres were bounded, so a shape could reach anywhere.
        {Piece(kFloor + "<gap x=\"0\" y=\"1\" width=\"1e9\" height=\"1\"/>"), "'width' is above 20"},
        {Piece(kFloor + "<gap x=\"0\" y=\"1\" width=\"1\" height=\"20.5\"/>"), "'height' is above 20"},
        {Piece(kFloor + "<gap shape=\"circle\" x=\"0\" y=\"1\" radius=\"1e9\"/>"), "'radius' is above 3"},
        {Piece(kFloor + "<obstacle shape=\"cross\" x=\"0\" y=\"1\" length=\"1e9\" thickness=\"1\"/>"),
         "'length' is above 20"},
        {Piece(kFloor + "<obstacle shape=\"cross\" x=\"0\" y=\"1\" length=\"1\" thickness=\"1e9\"/>"),
         "'thickness' is above 20"},
        {Piece(kFloor + "<gap x=\"0\" y=\"1\" width=\"1\" height=\"1\" rotation=\"1e9\"/>"),
         "'rotation' is beyond 360 degrees"},
        {Piece(kFloor + "<obstacle x=\"1\" y=\"1\" width=\"1\" height=\"1\">"
                        "<motion moving=\"true\" movingAngle=\"-1e9\"/></obstacle>"),
         "'movingAngle' is beyond 360 degrees"},
        {Piece("<floor><line points=\"0,0 0,1 0,1e9\"/></floor>"), "higher than 60 units"},
        {Piece(kFloor + "<obstacle x=\"1\" y=\"1\" width=\"1\" height=\"1\"><motion/></obstacle>"),
         "neither rotates nor moves"},
        {Piece(kFloor +
               "<obstacle x=\"1\" y=\"1\" width=\"1\" height=\"1\"><motion moving=\"yes\"/></obstacle>"),
         "must be true or false"},
        {Piece(kFloor + "<floorMove x=\"0\" y=\"5\" width=\"1\" height=\"2\"/>"), "has no <motion>"},
        {Piece(kFloor + "<gap name=\"a\" x=\"1\" y=\"1\" width=\"1\" height=\"1\"/>"
                        "<gap name=\"a\" x=\"1\" y=\"3\" width=\"1\" height=\"1\"/>"),
         "element name 'a' used twice"},
        // Crowded pieces would stall the frame that lays them.
        {Piece(kFloor + Many(LevelPieceLoader::MAX_COINS + 1, CoinAt)), "more than 96 coins"},
        {Piece(kFloor + Many(LevelPieceLoader::MAX_ELEMENTS + 1, GapAt)),
         "more than 48 gaps, obstacles and moving floors"},
        {Piece("<floor>" +
               Many(LevelPieceLoader::MAX_LINES + 1,
                    [](size_t i) {
                        // Lines start at even heights and are half a unit long: i = 3 gives "0,6
                        // 0,6.5". Appending ".5" as text works because i * 2 is a whole number.
                        const std::string y = std::to_string(i * 2);
                        return "<line points=\"0," + y + " 0," + y + ".5\"/>";
                    }) +
               "</floor>"),
         "more than 16 floor lines"},
        {Piece(
             "<floor><line points=\"" +
             Many(LevelPieceLoader::MAX_POINTS + 1, [](size_t i) { return "0," + std::to_string(i) + " "; }) +
             "\"/></floor>"),
         "more than 256 points"},
        {Piece(kFloor + "<coin x=\"0\" y=\"1\">" + Many(100'000, [](size_t) { return "<a>"; }) +
               Many(100'000, [](size_t) { return "</a>"; }) + "</coin>"),
         "nested deeper than 64 levels"},
    };
    for (const BadCase& c : cases) {
        // Fresh for each case, so a message left by the one before cannot satisfy the search
        // below.
        std::string error;
        EXPECT_EQ(LevelPieceLoader::Parse(c.xml, "p.xml", error), nullptr) << c.xml;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.xml << "\n  gave: " << error;
    }
}

// Counterpart of the cases with one coin or one gap too many: the limits themselves are still
// allowed. Coins and elements are counted apart, so 96 coins and 48 gaps fit in one piece.
TEST(LevelPieceLoaderTest, APieceAtEveryLimitStillLoads) {
    std::string error;
    const auto piece = LevelPieceLoader::Parse(Piece(kFloor + Many(LevelPieceLoader::MAX_COINS, CoinAt) +
                                                     Many(LevelPieceLoader::MAX_ELEMENTS, GapAt)),
                                               "p.xml", error);
    ASSERT_NE(piece, nullptr) << error;
    EXPECT_EQ(piece->coins.size(), LevelPieceLoader::MAX_COINS);
    EXPECT_EQ(piece->elements.size(), LevelPieceLoader::MAX_ELEMENTS);
}

// The bounds are inclusive: width, height, length and thickness 20, radius 3, rotation 360 either
// way and a top at 60 all pass. The three shapes carry no name, which does not count as using one
// twice.
TEST(LevelPieceLoaderTest, ShapesAtTheirSizeBoundsStillLoad) {
    std::string error;
    const auto piece = LevelPieceLoader::Parse(
        Piece("<floor><line points=\"0,0 0,1 0,60\"/></floor>"
              "<gap x=\"0\" y=\"30\" width=\"20\" height=\"20\" rotation=\"-360\"/>"
              "<gap shape=\"circle\" x=\"0\" y=\"5\" radius=\"3\"/>"
              "<obstacle shape=\"cross\" x=\"0\" y=\"50\" length=\"20\" thickness=\"20\" rotation=\"360\"/>"),
        "p.xml", error);
    ASSERT_NE(piece, nullptr) << error;
    EXPECT_EQ(piece->elements.size(), 3u);
}

// The break from y = 3 to y = 8 is 5 units, while a bare break of 3 is already refused as too
// long. The slider is 5.2 high around y = 5.5, so it spans 2.9 to 8.1 and overlaps both line ends
// by 0.1.
TEST(LevelPieceLoaderTest, MovingFloorMayBridgeALongBreak) {
    std::string error;
    const auto piece = LevelPieceLoader::Parse(
        Piece("<floor><line points=\"0,0 0,3\"/><line points=\"0,8 0,11\"/></floor>"
              "<floorMove name=\"slider\" x=\"0\" y=\"5.5\" width=\"1.2\" height=\"5.2\">"
              "<motion moving=\"true\" movingRange=\"0.8\"/></floorMove>"),
        "p.xml", error);
    ASSERT_NE(piece, nullptr) << error;
    ASSERT_EQ(piece->elements.size(), 1u);
    EXPECT_EQ(piece->elements[0].tag, "LevelFloorMove");
    EXPECT_TRUE(piece->elements[0].motion->moving);
    EXPECT_FLOAT_EQ(piece->elements[0].motion->movingRange, 0.8f);
    // The top comes from the upper line's last point, not from the slider.
    EXPECT_FLOAT_EQ(piece->Top(), 11);
}

// A broken file at start-up is skipped with one line naming it; the game runs on the rest.
TEST(LevelPieceLoaderTest, BrokenFileIsSkippedAndNamed) {
    test::ResetGlobals();
    // Capture has to be on before the scene is made, because the lines checked below are logged
    // while it loads.
    Log::SetCapture(true);
    const auto dir = std::filesystem::temp_directory_path() / "zentrak_loader_test";
    // Clears what an interrupted run may have left, since a stray piece would change the counts.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the folder is read.
    std::ofstream(dir / "00_start.xml") << Piece(kFloor, "<piece name=\"s\" kind=\"start\">");
    std::ofstream(dir / "01_good.xml") << Piece(kFloor);
    // The text is 12 bytes long; counted from 0, byte 11 is the equals sign at its end.
    std::ofstream(dir / "02_bad.xml") << "<piece name=";
    std::ofstream(dir / "03_twin.xml") << Piece(kFloor);  // the name "p" again
    {
        PlayfieldScene playfield(dir.string());
        // Of four files one is the start, one is malformed and one repeats a name, which leaves a
        // single line piece. The earlier file keeps the name "p" and 03_twin.xml is refused.
        EXPECT_EQ(playfield.Pieces().lines.size(), 1u);
        ASSERT_NE(playfield.Pieces().start, nullptr);
    }
    EXPECT_TRUE(
        Log::Contains("Level piece skipped: 02_bad.xml: not well-formed XML at byte 11: "
                      "Error parsing element attribute"))
        << (Log::Lines().empty() ? "" : Log::Lines().front());
    EXPECT_TRUE(Log::Contains("Level piece skipped: 03_twin.xml: piece name 'p' used twice"));
    // The start piece is not counted. Having fewer than 8 line pieces is logged, but the scene is
    // still made.
    EXPECT_TRUE(
        Log::Contains("Level pieces: 1 line pieces in " + dir.string() + ", the chain needs at least 8"));
    std::filesystem::remove_all(dir);
    test::ResetGlobals();
}

}  // namespace
}  // namespace zentrak
