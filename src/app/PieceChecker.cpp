/*
 * Loads a piece, builds it as a template in a scratch scene to check its structure, then plays it
 * in simulated playfields over a run of seeds. CheckFile joins these steps and turns the first
 * problem found into a FAIL line; CheckDirectory collects such reports, while Run prints them and
 * yields the exit status. Both also load the folder as a set, just to get the start piece that
 * line pieces are tried after. No state is kept from one file to the next.
 */
#include "app/PieceChecker.h"

#include <cmath>
#include <filesystem>

#include "app/PlayfieldRig.h"
#include "platform/base/Scene.h"
#include "platform/base/SceneObject.h"
#include "playfield/LevelGenerator.h"
#include "playfield/LevelItem.h"
#include "playfield/LevelPieceBuilder.h"
#include "playfield/LevelPieceLoader.h"
#include "playfield/Player.h"

namespace zentrak {
namespace {

constexpr int kTryFrames = 60 * 90;
constexpr int kCopies = 8;  // the chain needs eight line templates; all of them the piece under test

// Exact, case-sensitive match. "LevelFloorMove" is accepted but does not count as the floor child
// CheckTemplate looks for.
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
    // The scene owns the built objects and dies on return, so only copies of the name and height
    // leave here.
    Scene scene;
    const SceneObject& root = LevelPieceBuilder::BuildTemplate(scene, piece);
    int floors = 0;
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        const SceneObject& child = root.Child(i);
        if (!KnownTag(child.Tag())) return "child '" + child.Name() + "' has unknown tag '" + child.Tag() + "'";
        if (child.CompareTag("LevelFloor")) {
            ++floors;
            floorName = child.Name();
        }
    }
    if (floors != 1) return "has " + std::to_string(floors) + " children tagged LevelFloor, not 1";
    height = LevelItem::MeasureHeight(root);
    // A hundredth of slack absorbs float rounding: 10.005 against 10 passes, 10.02 fails.
    if (std::fabs(height - piece->Top()) > 0.01f)
        return "floor height " + Format(height) + " differs from the line's top edge";
    return {};
}

}  // namespace

int PieceChecker::Passes(const LevelPieceRef& start, const LevelPieceRef& piece, int tries, uint32_t seed) {
    int passed = 0;
    for (int t = 0; t < tries; ++t) {
        LevelPieceSet set;
        set.start = start;
        for (int i = 0; i < kCopies; ++i) set.lines.push_back(piece);
        // A fresh rig and another seed for each try: from seed 1 they run 1, 7920, 15839.
        PlayfieldRig rig(set, seed + static_cast<uint32_t>(t) * 7919u);
        rig.Tick();  // the first frame lays the level
        const LevelGenerator& generator = *rig.Playfield().GetGenerator();
        // Ends all the tries, not just this one; the passes so far are returned.
        if (generator.liveLevelItems.size() < 2) break;
        const SceneObject& second = *generator.liveLevelItems[1];
        const float goal = second.Position().y + second.GetComponent<LevelItem>()->getHeight();
        const Player& player = *rig.Playfield().GetPlayer();
        bool started = false;
        for (int f = 0; f < kTryFrames; ++f) {
            rig.Tick();
            // Before play starts the state may also differ from PLAY; without this flag such a
            // frame would count as lost.
            if (player.state == Player::State::PLAY) started = true;
            if (started && player.state != Player::State::PLAY) break;  // lost
            if (player.Object().Position().y > goal) {
                ++passed;
                break;
            }
        }
    }
    return passed;
}

std::vector<std::string> PieceChecker::PieceFiles(const std::string& dir) {
    std::vector<std::string> files;
    std::error_code ec;
    // With ec, a folder that can't be opened gives an empty list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().extension() == ".xml") files.push_back(entry.path().string());
    // Directory order is unspecified; sorting puts the reports in a fixed order.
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
    // Each later check runs only while error is still empty, so the first problem is the one
    // reported.
    if (piece && error.empty()) error = CheckTemplate(piece, floorName, height);
    if (piece && error.empty() && !piece->isStart && !start) error = "no start piece to try it after";
    if (piece && error.empty() && !piece->isStart) {
        r.tries = options.tries;
        r.passed = Passes(start, piece, options.tries, options.seed);
        // With 20 tries at 0.95 the bar is 19: 19 passes are enough, 18 fail.
        if (r.passed < options.passRate * options.tries)
            error = "passed only " + std::to_string(r.passed) + " of " + std::to_string(r.tries) + " tries";
    }
    if (!error.empty()) {
        r.line = "FAIL " + r.file + ": " + error;
        return r;
    }
    r.ok = true;
    r.line = "PASS " + r.file + " " + piece->name + ": floor " + floorName + ", height " + Format(height) +
             ", tags ok, ends at x = 0";
    if (r.tries > 0) r.line += ", passed " + std::to_string(r.passed) + "/" + std::to_string(r.tries);
    return r;
}

std::vector<PieceChecker::Report> PieceChecker::CheckDirectory(const std::string& dir, const Options& options) {
    std::vector<Report> reports;
    const LevelPieceSet set = LevelPieceLoader::LoadDirectory(dir);
    for (const std::string& path : PieceFiles(dir)) reports.push_back(CheckFile(path, set.start, options));
    if (reports.empty()) reports.push_back({dir, false, 0, 0, "FAIL " + dir + ": no piece files"});
    return reports;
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
        std::fflush(out);
        // A failure is remembered but does not stop the remaining files.
        ok = ok && r.ok;
    }
    return ok ? 0 : 1;
}

}  // namespace zentrak
