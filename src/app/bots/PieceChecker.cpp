/*
 * Takes level piece files through ever costlier checks: load the file, build its template, search
 * for elements out of reach of the line, then play it in seeded tries. CheckFile runs these in
 * order and carries one error string through them; a step starts only while that string is empty,
 * so a report names the first check that failed. Passes plays the tries in a fresh rig each, while
 * Unreachable works on geometry alone. Run takes the start piece from the folder's set, then
 * checks the files one by one and joins their results into the exit status.
 */
#include "app/bots/PieceChecker.h"

#include <cmath>
#include <filesystem>
#include <memory>

#include "app/bots/AutopilotMap.h"
#include "app/bots/HumanPlayer.h"
#include "app/world/PlayfieldRig.h"
#include "platform/base/Scene.h"
#include "platform/base/SceneObject.h"
#include "playfield/LevelGenerator.h"
#include "playfield/LevelItem.h"
#include "playfield/LevelObject.h"
#include "playfield/LevelPieceBuilder.h"
#include "playfield/LevelPieceLoader.h"
#include "playfield/Player.h"

namespace zentrak {
namespace {

// The longest a try may last, 5400 frames; a ball neither lost nor past the goal by then counts as
// not passed.
constexpr int kTryFrames = 60 * 90;
constexpr int kCopies = 8;  // the chain needs eight line templates; all of them the piece under test
constexpr float kCoreRadius = 0.275f;  // the ball's core at its largest pulse
constexpr float kSampleStep = 0.05f;   // along the line, world units
constexpr float kPhaseStep = 5;        // along a path and around a turn, degrees

bool KnownTag(const std::string& tag) {
    return tag == "LevelFloor" || tag == "LevelFloorMove" || tag == "LevelEmpty" || tag == "LevelObstacle" ||
           tag == "LevelCoin";
}

std::string Format(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

// The template's structure: its floor child, height and tags. Empty when fine.
std::string CheckTemplate(const LevelPieceRef& piece, std::string& floorName, float& height) {
    // The scene lives only for this check. The caller gets a copied name and a number, nothing
    // that points into it.
    Scene scene;
    const SceneObject& root = LevelPieceBuilder::BuildTemplate(scene, piece);
    int floors = 0;
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        const SceneObject& child = root.Child(i);
        if (!KnownTag(child.Tag()))
            return "child '" + child.Name() + "' has unknown tag '" + child.Tag() + "'";
        if (child.CompareTag("LevelFloor")) {
            ++floors;
            floorName = child.Name();
        }
    }
    // Counted over all children first, so none and several both fail. With several, floorName
    // holds the last one.
    if (floors != 1) return "has " + std::to_string(floors) + " children tagged LevelFloor, not 1";
    height = LevelItem::MeasureHeight(root);
    if (std::fabs(height - piece->Top()) > 0.01f)
        return "floor height " + Format(height) + " differs from the line's top edge";
    return {};
}

// Turns v counter-clockwise for positive degrees: (0, 1) turned by 90 becomes (-1, 0).
Vec2 Turn(Vec2 v, float degrees) {
    const float a = degrees * LevelObject::DEG_TO_RAD;
    return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)};
}

// Every pose an element takes, sampled: along its whole path, at every turn when it spins.
std::vector<AutopilotMap::Pose> Poses(const PieceElement& e) {
    const auto& m = e.motion;
    // A moving element takes its stroke direction as its rotation unless told to keep its own.
    const float angle = m && !m->angleFixed ? m->movingAngle : e.rotation;
    std::vector<AutopilotMap::Pose> poses;
    // At 5 degrees a step this gives 72 phases, and as many turns, so an element that both moves
    // and spins yields 72 * 72 = 5184 poses. The last turn is 355 degrees, as 360 would repeat the
    // first. A still element yields exactly one pose.
    const int phases = m && m->moving ? int(360 / kPhaseStep) : 1;
    const int turns = m && m->rotating ? int(360 / kPhaseStep) : 1;
    for (int p = 0; p < phases; ++p) {
        const Vec2 at = m && m->moving ? LevelObject::PathPoint(*m, e.position, p * kPhaseStep) : e.position;
        for (int t = 0; t < turns; ++t) poses.push_back({at, angle + t * kPhaseStep});
    }
    return poses;
}

// Rounds to the nearest whole percent in integers: 2 of 3 gives (200 + 1) / 3 = 67. With no tries
// the divisor becomes 1, so it prints 0 % instead of dividing by zero.
std::string Percent(int passed, int tries) {
    return std::to_string(passed) + "/" + std::to_string(tries) + " (" +
           std::to_string((passed * 100 + tries / 2) / std::max(tries, 1)) + " %)";
}

}  // namespace

int PieceChecker::Passes(const LevelPieceRef& start, const LevelPieceRef& piece, int tries, uint32_t seed,
                         Pilot pilot, const HumanPlayer::Limits& limits) {
    int passed = 0;
    for (int t = 0; t < tries; ++t) {
        LevelPieceSet set;
        set.start = start;
        for (int i = 0; i < kCopies; ++i) set.lines.push_back(piece);
        // The seed depends only on the base seed and the try's number, so CheckFile, passing one
        // base seed for both pilots, gives their tries the same rig seeds. Unsigned arithmetic
        // simply wraps on overflow.
        const uint32_t trySeed = seed + static_cast<uint32_t>(t) * 7919u;
        PlayfieldRig rig(set, trySeed);
        std::unique_ptr<HumanPlayer> human;
        if (pilot == Pilot::Human) {
            // The autopilot is switched off so that the human-like player alone plays this try.
            // Its own seed is scrambled from trySeed, to keep its random draws apart from the
            // rig's.
            rig.Playfield().SetAutopilot(false, rig.Input(), trySeed);
            human =
                std::make_unique<HumanPlayer>(rig.GetScene(), rig.Input(), trySeed * 2654435761u + 1, limits);
        }
        // The finger events must be pushed before the step that plays the frame, so Step comes
        // last.
        auto tick = [&] {
            rig.Drive();
            if (human) human->Drive();
            rig.Step();
        };
        tick();  // the first frame lays the level
        const LevelGenerator& generator = *rig.Playfield().GetGenerator();
        // Ends all tries, not just this one; those left out still weigh as not passed, since the
        // caller divides by the number it asked for.
        if (generator.liveLevelItems.size() < 2) break;
        const SceneObject& second = *generator.liveLevelItems[1];
        // Worked out once as a plain height, so the loop below doesn't depend on the item staying
        // alive while the level moves on.
        const float goal = second.Position().y + second.GetComponent<LevelItem>()->getHeight();
        const Player& player = *rig.Playfield().GetPlayer();
        bool started = false;
        for (int f = 0; f < kTryFrames; ++f) {
            tick();
            // Before play begins the state isn't PLAY either; without this flag the waiting ball
            // would be taken for a lost one. Both ways of losing are tested before the goal, so a
            // ball lost in the frame it crosses doesn't count.
            if (player.state == Player::State::PLAY) started = true;
            if (started && player.state != Player::State::PLAY) break;  // lost
            if (human && human->Finished()) break;                      // the ball slipped away
            if (player.Object().Position().y > goal) {
                ++passed;
                break;
            }
        }
    }
    return passed;
}

// Compares each element's sampled poses with the spots a ball can occupy, regardless of time: a
// moving floor and an obstacle count as meeting even if they're never there at the same moment.
// Only what is out of reach in all sampled combinations is named.
std::vector<std::string> PieceChecker::Unreachable(const LevelPiece& piece) {
    // Where a ball centred on the line can be: points, each with how far the line reaches around it.
    struct Spot {
        Vec2 at;
        float reach;
    };
    std::vector<Spot> spots;
    auto sample = [&](Vec2 a, Vec2 b, float reach) {
        // Rounding up keeps the gaps at kSampleStep or less: a 0.12 long segment gets 3 steps of
        // 0.04, so 4 spots. At least one step is taken, so a segment of no length doesn't divide
        // by zero.
        const int n = std::max(1, static_cast<int>(std::ceil(glm::length(b - a) / kSampleStep)));
        for (int i = 0; i <= n; ++i) spots.push_back({a + (b - a) * (float(i) / n), reach});
    };
    for (const auto& line : piece.lines)
        for (size_t i = 1; i < line.size(); ++i) sample(line[i - 1], line[i], piece.lineWidth / 2);
    for (const PieceElement& e : piece.elements) {
        if (e.tag != "LevelFloorMove") continue;
        const float half = e.shape.size.x / 2;
        // The spots stop half a width short of each end, because their reach covers the rest: a 2
        // by 6 floor has spots from -2 to 2 and reach 1, ending at -3 and 3. A floor wider than
        // long shrinks to its centre.
        const Vec2 axis{0, std::max(0.0f, e.shape.size.y / 2 - half)};
        for (const auto& pose : Poses(e)) {
            const Vec2 along = Turn(axis, pose.angle);
            sample(pose.position - along, pose.position + along, half);
        }
    }
    std::vector<std::string> names;
    for (const PieceElement& e : piece.elements) {
        if (e.tag == "LevelFloorMove") continue;
        AutopilotMap::Element element;
        element.data = &e;
        bool reached = false;
        for (const auto& pose : Poses(e)) {
            for (const Spot& spot : spots)
                if (AutopilotMap::Distance(element, pose, spot.at) <= spot.reach + kCoreRadius) {
                    reached = true;
                    break;
                }
            // The break above leaves only the loop over spots; this one skips the remaining poses.
            if (reached) break;
        }
        if (!reached) names.push_back(e.name);
    }
    return names;
}

std::vector<std::string> PieceChecker::PieceFiles(const std::string& dir) {
    std::vector<std::string> files;
    // With the error code, a folder that can't be opened gives an empty list instead of an
    // exception, and Run reports that as a failure.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().extension() == ".xml") files.push_back(entry.path().string());
    // Directory order is unspecified, so sorting keeps the reports in a steady order.
    std::sort(files.begin(), files.end());
    return files;
}

PieceChecker::Report PieceChecker::CheckFile(const std::string& path, const LevelPieceRef& start,
                                             const Options& options) {
    Report r;
    r.file = std::filesystem::path(path).filename().string();
    std::string error;
    const LevelPieceRef piece = LevelPieceLoader::LoadFile(path, error);
    std::string floorName;
    float height = 0;
    if (piece && error.empty()) error = CheckTemplate(piece, floorName, height);
    if (piece && error.empty()) {
        const std::vector<std::string> unreachable = Unreachable(*piece);
        size_t hazards = 0;
        // Counts by the same test Unreachable uses to skip moving floors, so equal numbers below
        // mean that nothing on the piece can be reached.
        for (const PieceElement& e : piece->elements) hazards += e.tag != "LevelFloorMove";
        for (const std::string& name : unreachable) error += (error.empty() ? "" : ", ") + ("'" + name + "'");
        if (!unreachable.empty())
            error = (unreachable.size() == hazards ? "decoration only: " : "decoration: ") + error +
                    " cannot be reached from the line";
    }
    // Only line pieces need a start before them; a start piece passes without being played.
    if (piece && error.empty() && !piece->isStart && !start) error = "no start piece to try it after";
    if (piece && error.empty() && !piece->isStart) {
        r.autopilotTries = options.autopilotTries;
        r.humanTries = options.humanTries;
        r.autopilotPassed = Passes(start, piece, r.autopilotTries, options.seed, Pilot::Autopilot);
        r.humanPassed = Passes(start, piece, r.humanTries, options.seed, Pilot::Human, options.human);
        const std::string rates = "autopilot " + Percent(r.autopilotPassed, r.autopilotTries) +
                                  ", human-like " + Percent(r.humanPassed, r.humanTries);
        // Compared unrounded: at the default rates and 50 tries the autopilot needs 48, as 47 is
        // below 47.5, and the human-like player needs 45.
        if (r.autopilotPassed < options.autopilotRate * r.autopilotTries ||
            r.humanPassed < options.humanRate * r.humanTries)
            error = "passed too rarely: " + rates;
    }
    if (!error.empty()) {
        r.line = "FAIL " + r.file + ": " + error;
        return r;
    }
    r.ok = true;
    r.line = "PASS " + r.file + " " + piece->name + ": floor " + floorName + ", height " + Format(height) +
             ", tags ok, ends at x = 0";
    if (!piece->isStart)
        r.line += ", autopilot " + Percent(r.autopilotPassed, r.autopilotTries) + ", human-like " +
                  Percent(r.humanPassed, r.humanTries);
    return r;
}

int PieceChecker::Run(const std::string& dir, const Options& options, std::FILE* out) {
    bool ok = true;
    const LevelPieceSet set = LevelPieceLoader::LoadDirectory(dir);
    const std::vector<std::string> files = PieceFiles(dir);
    if (files.empty()) {
        std::fprintf(out, "FAIL %s: no piece files\n", dir.c_str());
        return 1;
    }
    for (const std::string& path : files) {
        const Report r = CheckFile(path, set.start, options);
        std::fprintf(out, "%s\n", r.line.c_str());
        // Flushed per piece, so each result shows before the next piece's long tries begin.
        std::fflush(out);
        // CheckFile has already run by here, so an earlier failure never keeps later files from
        // being checked.
        ok = ok && r.ok;
    }
    return ok ? 0 : 1;
}

}  // namespace zentrak
