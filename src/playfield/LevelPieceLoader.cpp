/*
 * Turns XML text into checked level pieces. Parse reads the markup, ParsePiece and its helpers
 * build a LevelPiece and throw PieceError at the first thing they refuse, and Check then tests the
 * geometry of the finished piece. LoadDirectory does this for a whole folder, collecting one
 * message per refused file while the others still load. Along the way it hashes file names and
 * contents, including files that give no piece, so that folderHash stands for the state of the
 * folder.
 */
#include "playfield/LevelPieceLoader.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string_view>

#include "platform/base/Fnv64.h"
#include "platform/base/TextResource.h"
#include "platform/base/XmlDocument.h"

namespace zentrak {
namespace {

constexpr float kExtent = LevelPieceLoader::MAX_EXTENT;

// Parse failures unwind to Parse as this, carrying the message.
struct PieceError {
    std::string message;
};

// Being [[noreturn]], it lets a function such as Flag end in a call to Fail without returning a
// value.
[[noreturn]] void Fail(const std::string& message) {
    throw PieceError{message};
}

std::string Where(const pugi::xml_node& node) {
    return "<" + std::string(node.name()) + ">";
}

// Optional attributes fall back to defaults, so a misspelled one would otherwise pass unnoticed
// and leave the default in force; here it stops the piece instead.
void AllowOnly(const pugi::xml_node& node, std::initializer_list<std::string_view> names) {
    for (const auto& attr : node.attributes()) {
        if (std::find(names.begin(), names.end(), std::string_view(attr.name())) == names.end())
            Fail(Where(node) + " has unknown attribute '" + attr.name() + "'");
    }
}

std::string Decimal(float v) {
    std::ostringstream text;
    text << v;
    return text.str();
}

float ParseFloat(const pugi::xml_node& node, const char* name, const char* text) {
    char* end = nullptr;
    // strtof leaves errno alone on success, so an old ERANGE would make a good number look out of
    // range.
    errno = 0;
    const float v = std::strtof(text, &end);
    // end == text catches empty or wordy text, and *end catches a tail as in "1.5x". isfinite is
    // needed besides, because strtof accepts "inf" and "nan"; later range checks can therefore
    // rely on a finite value.
    if (end == text || *end != '\0' || errno == ERANGE || !std::isfinite(v))
        Fail(Where(node) + " attribute '" + name + "' is not a number: '" + text + "'");
    return v;
}

float Number(const pugi::xml_node& node, const char* name) {
    const auto attr = node.attribute(name);
    if (!attr) Fail(Where(node) + " lacks attribute '" + name + "'");
    return ParseFloat(node, name, attr.value());
}

float Number(const pugi::xml_node& node, const char* name, float fallback) {
    const auto attr = node.attribute(name);
    // The fallback stands in only for an absent attribute; one that is present but malformed still
    // fails.
    return attr ? ParseFloat(node, name, attr.value()) : fallback;
}

// A size above 0 and at most max: a shape far larger than the view would make colliders and
// drawings of absurd reach.
float Positive(const pugi::xml_node& node, const char* name, float max) {
    const float v = Number(node, name);
    if (v <= 0) Fail(Where(node) + " attribute '" + name + "' must be above 0");
    if (v > max) Fail(Where(node) + " attribute '" + name + "' is above " + Decimal(max));
    return v;
}

// An angle in degrees within one turn either way.
float Angle(const pugi::xml_node& node, const char* name, float fallback) {
    const float v = Number(node, name, fallback);
    // Both ends are allowed: 360 and -360 pass, 360.5 does not.
    if (std::fabs(v) > 360) Fail(Where(node) + " attribute '" + name + "' is beyond 360 degrees");
    return v;
}

bool Flag(const pugi::xml_node& node, const char* name, bool fallback) {
    const auto attr = node.attribute(name);
    if (!attr) return fallback;
    // Only the exact lower-case words count, so "True" and "1" are refused rather than read as
    // false.
    const std::string_view v = attr.value();
    if (v == "true") return true;
    if (v == "false") return false;
    Fail(Where(node) + " attribute '" + name + "' must be true or false, not '" + std::string(v) + "'");
}

std::vector<Vec2> ParsePoints(const pugi::xml_node& node) {
    const auto attr = node.attribute("points");
    if (!attr) Fail(Where(node) + " lacks attribute 'points'");
    std::vector<Vec2> points;
    std::istringstream in(attr.value());
    std::string pair;
    // Pairs are split at white space, so "0,0 0,3 1,5" gives three points. A blank after a comma
    // breaks a pair: "0, 3" yields "0,", whose empty y fails in ParseFloat.
    while (in >> pair) {
        // Tested before the push, so exactly MAX_POINTS points still pass and a longer list stops
        // without being read to its end.
        if (points.size() == LevelPieceLoader::MAX_POINTS)
            Fail(Where(node) + " has more than " + std::to_string(LevelPieceLoader::MAX_POINTS) + " points");
        // Only the first comma splits the pair; in "1,2,3" the y text is "2,3", which ParseFloat
        // refuses for its tail.
        const size_t comma = pair.find(',');
        if (comma == std::string::npos) Fail(Where(node) + " point '" + pair + "' is not 'x,y'");
        const std::string x = pair.substr(0, comma), y = pair.substr(comma + 1);
        points.push_back({ParseFloat(node, "points", x.c_str()), ParseFloat(node, "points", y.c_str())});
    }
    if (points.size() < 2) Fail(Where(node) + " needs at least two points");
    return points;
}

PieceShape ParseShape(const pugi::xml_node& node) {
    PieceShape shape;
    const std::string_view kind = node.attribute("shape").value();
    // A missing shape attribute reads as empty text and means a box, which then must have a width
    // and a height.
    if (kind.empty() || kind == "box") {
        shape.kind = PieceShapeKind::Box;
        shape.size = {Positive(node, "width", kExtent), Positive(node, "height", kExtent)};
    } else if (kind == "circle") {
        shape.kind = PieceShapeKind::Circle;
        shape.radius = Positive(node, "radius", LevelPieceLoader::MAX_RADIUS);
    } else if (kind == "cross") {
        shape.kind = PieceShapeKind::Cross;
        shape.size = {Positive(node, "length", kExtent), Positive(node, "thickness", kExtent)};
    } else {
        Fail(Where(node) + " has unknown shape '" + std::string(kind) + "' (box, circle or cross)");
    }
    return shape;
}

LevelObjectSettings ParseMotion(const pugi::xml_node& node) {
    AllowOnly(node, {"rotating", "rotatingClockwise", "rotatingSpeed", "moving", "movingSpeed",
                     "movingInCircle", "movingInCircleClockwise", "movingInCircle2", "movingInverse",
                     "movingRange", "movingAngle", "angleFixed"});
    // The defaults live in LevelObjectSettings alone: each field is passed as its own fallback, so
    // an absent attribute leaves it as it was.
    LevelObjectSettings s;
    s.rotating = Flag(node, "rotating", s.rotating);
    s.rotatingClockwise = Flag(node, "rotatingClockwise", s.rotatingClockwise);
    s.rotatingSpeed = Number(node, "rotatingSpeed", s.rotatingSpeed);
    s.moving = Flag(node, "moving", s.moving);
    s.movingSpeed = Number(node, "movingSpeed", s.movingSpeed);
    s.movingInCircle = Flag(node, "movingInCircle", s.movingInCircle);
    s.movingInCircleClockwise = Flag(node, "movingInCircleClockwise", s.movingInCircleClockwise);
    s.movingInCircle2 = Flag(node, "movingInCircle2", s.movingInCircle2);
    s.movingInverse = Flag(node, "movingInverse", s.movingInverse);
    s.movingRange = Number(node, "movingRange", s.movingRange);
    s.movingAngle = Angle(node, "movingAngle", s.movingAngle);
    s.angleFixed = Flag(node, "angleFixed", s.angleFixed);
    // Both flags default to false, so a <motion> that sets only speeds or ranges ends here.
    if (!s.rotating && !s.moving) Fail("<motion> neither rotates nor moves");
    if (std::fabs(s.rotatingSpeed) > 720 || std::fabs(s.movingSpeed) > 720)
        Fail("<motion> speed beyond 720 degrees per second");
    if (s.movingRange < 0 || s.movingRange > LevelPieceLoader::MAX_RANGE)
        Fail("<motion> movingRange outside [0, 3]");
    return s;
}

PieceElement ParseElement(const pugi::xml_node& node, const char* tag, int index) {
    AllowOnly(node,
              {"name", "shape", "x", "y", "width", "height", "radius", "length", "thickness", "rotation"});
    PieceElement e;
    e.tag = tag;
    // The made-up name takes the element's place among all children of the piece: after a floor
    // and a coin, an unnamed gap becomes "gap_3". XML comments do not count towards it.
    e.name = node.attribute("name") ? node.attribute("name").value()
                                    : std::string(node.name()) + "_" + std::to_string(index);
    e.position = {Number(node, "x"), Number(node, "y")};
    e.rotation = Angle(node, "rotation", 0);
    e.shape = ParseShape(node);
    for (const auto& child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        if (std::string_view(child.name()) != "motion")
            Fail(Where(node) + " has unknown child " + Where(child));
        // Without this test a second <motion> would silently replace the first.
        if (e.motion) Fail(Where(node) + " has two <motion> children");
        e.motion = ParseMotion(child);
    }
    return e;
}

// Checks the markup: which elements and attributes occur, how many, and the range of single
// values. How the parts fit together is left to Check, which needs the whole piece.
LevelPiece ParsePiece(const pugi::xml_node& root, const std::string& file) {
    if (std::string_view(root.name()) != "piece") Fail("root element is " + Where(root) + ", not <piece>");
    AllowOnly(root, {"name", "kind"});
    LevelPiece piece;
    piece.file = file;
    piece.name = root.attribute("name").value();
    // pugixml gives empty text for an absent attribute, so a missing name and an empty one are
    // refused alike.
    if (piece.name.empty()) Fail("<piece> lacks attribute 'name'");
    const std::string_view kind = root.attribute("kind").value();
    if (kind != "start" && kind != "line") Fail("<piece> kind must be start or line");
    piece.isStart = kind == "start";

    const auto limit = [](size_t count, size_t max, const char* what) {
        // Equality is enough because every call comes before one push: the count is stopped at max
        // and cannot step past it.
        if (count == max)
            Fail("more than " + std::to_string(max) + " " + what + " (the most a piece may hold)");
    };
    int floors = 0, index = 0;
    for (const auto& node : root.children()) {
        if (node.type() != pugi::node_element) continue;
        const std::string_view name = node.name();
        ++index;
        if (name == "gap" || name == "obstacle" || name == "floorMove")
            limit(piece.elements.size(), LevelPieceLoader::MAX_ELEMENTS, "gaps, obstacles and moving floors");
        if (name == "coin") limit(piece.coins.size(), LevelPieceLoader::MAX_COINS, "coins");
        if (name == "floor") {
            if (++floors > 1) Fail("more than one <floor>");
            AllowOnly(node, {"width"});
            piece.lineWidth = Number(node, "width", LevelPiece::LINE_WIDTH);
            if (piece.lineWidth < 0.6f || piece.lineWidth > 2.0f) Fail("<floor> width outside [0.6, 2]");
            for (const auto& line : node.children()) {
                if (line.type() != pugi::node_element) continue;
                if (std::string_view(line.name()) != "line") Fail("<floor> has unknown child " + Where(line));
                AllowOnly(line, {"points"});
                limit(piece.lines.size(), LevelPieceLoader::MAX_LINES, "floor lines");
                piece.lines.push_back(ParsePoints(line));
            }
        } else if (name == "gap") {
            piece.elements.push_back(ParseElement(node, "LevelEmpty", index));
        } else if (name == "obstacle") {
            piece.elements.push_back(ParseElement(node, "LevelObstacle", index));
        } else if (name == "floorMove") {
            piece.elements.push_back(ParseElement(node, "LevelFloorMove", index));
            // IsBridged takes size.y as the height of a moving floor, and only for a box does that
            // field hold the height.
            if (piece.elements.back().shape.kind != PieceShapeKind::Box) Fail("<floorMove> must be a box");
        } else if (name == "coin") {
            AllowOnly(node, {"x", "y", "active"});
            piece.coins.push_back({{Number(node, "x"), Number(node, "y")}, Flag(node, "active", true)});
        } else {
            Fail("unknown element " + Where(node));
        }
    }
    // Check reads the first and last line without testing for an empty list, so a piece must not
    // get past this point without one.
    if (floors == 0 || piece.lines.empty()) Fail("no <floor> with a <line>");
    return piece;
}

// The bytes of a file the loader does not read as a piece (not *.xml, or refused), as they are.
void HashFile(const std::filesystem::path& path, Fnv64& hash) {
    std::FILE* file = std::fopen(path.c_str(), "rbe");
    // A file that cannot be opened adds nothing more here; LoadDirectory has already hashed its
    // name.
    if (!file) return;
    std::vector<char> buffer(1 << 16);
    for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), file)) > 0;) hash.Bytes(buffer.data(), n);
    std::fclose(file);
}

bool Near(float a, float b) {
    // The tolerance is a thousandth of a unit, so coordinates that differ only by rounding still
    // count as equal.
    return std::fabs(a - b) < 1e-3f;
}

// Whether the moving floors, at their home places, together cover the heights from low to high.
bool IsBridged(const LevelPiece& piece, float low, float high) {
    std::vector<std::pair<float, float>> spans;
    for (const auto& e : piece.elements)
        if (e.tag == "LevelFloorMove")
            spans.push_back({e.position.y - e.shape.size.y / 2, e.position.y + e.shape.size.y / 2});
    std::sort(spans.begin(), spans.end());
    // Sorted by lower end, the spans are swept upward. From 4 to 9, spans 3.5 to 6 and 5.5 to 9.5
    // raise reached to 6 and then 9.5, which covers it; if the second began at 6.5 it would be
    // passed over and reached would stay at 6. Later spans start no lower, so a hole cannot be
    // closed afterwards.
    float reached = low;
    for (const auto& [from, to] : spans)
        if (from <= reached) reached = std::max(reached, to);
    return reached >= high;
}

}  // namespace

// Gives null with a message in error when the text is refused. On success error is emptied,
// because it takes the empty result of Check.
LevelPieceRef LevelPieceLoader::Parse(const std::string& text, const std::string& file, std::string& error) {
    pugi::xml_document doc;
    const auto result =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_declaration);
    if (!result) {
        error = std::string("not well-formed XML at byte ") + std::to_string(result.offset) + ": " +
                result.description();
        return nullptr;
    }
    if (XmlDocument::NestsTooDeep(doc)) {
        error = "nested deeper than " + std::to_string(XmlDocument::MAX_DEPTH) + " levels";
        return nullptr;
    }
    try {
        // ParsePiece copies names and numbers into the piece, so the shared result outlives doc,
        // which is gone when Parse returns.
        auto piece = std::make_shared<LevelPiece>(ParsePiece(doc.document_element(), file));
        error = Check(*piece);
        if (!error.empty()) return nullptr;
        return piece;
    } catch (const PieceError& e) {
        error = e.message;
        return nullptr;
    }
}

LevelPieceRef LevelPieceLoader::LoadFile(const std::string& path, std::string& error) {
    const RegularFileText file = ReadTextResource(path, MAX_FILE_BYTES);
    if (!file.Ok()) {
        error = "cannot be read (" + file.why + ")";
        return nullptr;
    }
    // Only the file name is kept in the piece, not the path that led to it.
    return Parse(file.text, std::filesystem::path(path).filename().string(), error);
}

LevelPieceSet LevelPieceLoader::LoadDirectory(const std::string& dir) {
    LevelPieceSet set;
    Fnv64 hash;
    // Mixing in the version makes the folder hash change with RULES_VERSION even when no file has
    // changed.
    hash.Add(RULES_VERSION);
    // Set already here so that the early return for an unlistable folder also carries a defined
    // hash.
    set.folderHash = hash.Value();
    // Two codes are kept apart so that a failed query of one entry's type cannot overwrite ec and
    // look like a folder that could not be listed.
    std::error_code ec, typeError;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().extension() == ".xml" || entry.is_regular_file(typeError))
            files.push_back(entry.path());
    if (ec) {
        set.errors.push_back(dir + ": cannot list the folder (" + ec.message() + ")");
        return set;
    }
    // The order of a directory listing is unspecified. Sorting fixes the order of set.lines, the
    // hash, and which of two pieces with the same name is kept: the first by path.
    std::sort(files.begin(), files.end());
    std::set<std::string> names;
    for (const auto& path : files) {
        const std::string file = path.filename().string();
        const bool hashed = std::filesystem::is_regular_file(path, typeError);
        // The name goes in as well as the content, so renaming a file changes the hash.
        if (hashed) hash.Text(file);
        if (path.extension() != ".xml") {
            if (hashed) HashFile(path, hash);
            continue;
        }
        const RegularFileText text = ReadTextResource(path.string(), MAX_FILE_BYTES);
        // Text that was read is hashed from memory, the rest from disk. This comes before parsing,
        // so a piece that is refused still counts in the hash.
        if (hashed) text.Ok() ? hash.Bytes(text.text.data(), text.text.size()) : HashFile(path, hash);
        std::string error;
        LevelPieceRef piece = text.Ok() ? Parse(text.text, file, error) : nullptr;
        if (!text.Ok()) error = "cannot be read (" + text.why + ")";
        // A name stays taken from here on, even if the next test refuses the piece as a second
        // start.
        if (piece && !names.insert(piece->name).second) error = "piece name '" + piece->name + "' used twice";
        if (piece && piece->isStart && set.start) error = "a second start piece";
        if (!error.empty() || !piece) {
            set.errors.push_back(file + ": " + error);
            continue;
        }
        if (piece->isStart) {
            set.start = piece;
        } else {
            set.lines.push_back(piece);
        }
    }
    set.folderHash = hash.Value();
    return set;
}

// Returns the first broken rule as text, or an empty string when the piece passes. It counts on
// ParsePiece for at least one line with at least two points, which the indexing below needs.
std::string LevelPieceLoader::Check(const LevelPiece& piece) {
    const auto& lines = piece.lines;
    const Vec2 first = lines.front().front();
    const Vec2 last = lines.back().back();
    const float top = piece.Top();
    // Pieces are stacked at one x, so a line that enters and leaves at x = 0 runs on from piece to
    // piece without a sideways step.
    if (!Near(first.x, 0) || !Near(first.y, 0)) return "the line must start at (0, 0)";
    if (!Near(last.x, 0) || !Near(last.y, top)) return "the line must end at x = 0 on the top edge";
    if (top < 2) return "the piece is lower than 2 units";
    if (top > MAX_HEIGHT) return "the piece is higher than " + Decimal(MAX_HEIGHT) + " units";
    const Vec2 second = lines.front()[1];
    const Vec2 before = lines.back()[lines.back().size() - 2];
    // The second point must lie straight above the first and at least MIN_END_RUN higher; the same
    // rule, seen from above, holds for the last two points.
    if (!Near(second.x, 0) || second.y < MIN_END_RUN) return "the line must leave the bottom edge vertically";
    if (!Near(before.x, 0) || top - before.y < MIN_END_RUN)
        return "the line must reach the top edge vertically";

    for (size_t i = 0; i < lines.size(); ++i) {
        for (size_t k = 1; k < lines[i].size(); ++k) {
            const Vec2 a = lines[i][k - 1], b = lines[i][k];
            if (b.y <= a.y) return "line " + std::to_string(i + 1) + " must climb at every point";
            if (std::fabs(b.x) > MAX_HALF_WIDTH) return "line " + std::to_string(i + 1) + " leaves the view";
        }
        if (i == 0) continue;
        const Vec2 end = lines[i - 1].back(), start = lines[i].front();
        if (start.y <= end.y) return "break " + std::to_string(i) + " does not climb";
        // Each end carries a round cap of half the line's width, so the caps take one full width
        // off the distance. Ends 3 apart with width 1.2 leave 1.8 open; at 1.2 apart they touch.
        const float visible = glm::length(start - end) - piece.lineWidth;
        if (visible <= 0) return "break " + std::to_string(i) + " is closed by the line's round ends";
        // A short break passes without help. For a longer one the moving floors must cover the
        // heights between the two end points themselves, caps not counted.
        if (visible > MAX_BREAK && !IsBridged(piece, end.y, start.y))
            return "break " + std::to_string(i) + " is too long to cross and no moving floor spans it";
    }
    for (const auto& e : piece.elements) {
        // Only the centre is tested, so a wide shape may reach past these limits.
        if (std::fabs(e.position.x) > MAX_HALF_WIDTH || e.position.y < 0 || e.position.y > top)
            return "element '" + e.name + "' lies outside the piece";
        if (e.tag == "LevelFloorMove" && !e.motion) return "moving floor '" + e.name + "' has no <motion>";
    }
    for (const auto& c : piece.coins)
        if (std::fabs(c.position.x) > MAX_HALF_WIDTH || c.position.y < 0 || c.position.y > top)
            return "a coin lies outside the piece";
    // Names must be unique because LevelPieceInfo finds a copy's elements by name. This also
    // catches a given name "gap_3" that meets the same made-up one.
    std::set<std::string> names;
    for (const auto& e : piece.elements)
        if (!names.insert(e.name).second) return "element name '" + e.name + "' used twice";
    return {};
}

}  // namespace zentrak
