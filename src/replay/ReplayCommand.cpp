/*
 * Re-plays a recording from disk and turns the result into text and an exit status. Load and Run
 * share one sequence: read the file, load the level pieces, build a world from both, then compare
 * content hashes using that world's tables. Load stops there and returns the replay, while Run
 * plays it and compares the outcome. Reasons for a refusal go to err, so out carries nothing but
 * the outcome line.
 */
#include "replay/ReplayCommand.h"

#include "core/GameData.h"
#include "platform/services/JsonObject.h"
#include "playfield/LevelPieceLoader.h"
#include "replay/ContentHash.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayWorld.h"

namespace zentrak {
namespace {

std::string OutcomeLine(const ReplayOutcome& o) {
    return JsonObject()
        .Add("score", o.score)
        .Add("coins", o.coins)
        .Add("steps", o.steps)
        .Add("hash", HashHex(o.hash))
        .Text();
}

bool SameContent(const Replay& replay, const GameData& data, const std::string& file, uint64_t folderHash,
                 std::FILE* err) {
    if (ContentHash::Of(folderHash, data) == replay.contentHash) return true;
    std::fprintf(err,
                 "zentrak: cannot re-play %s: it was recorded with other game content (level pieces "
                 "or tables) than this build's\n",
                 file.c_str());
    return false;
}

std::optional<Replay> Read(const std::string& file, std::FILE* err) {
    std::string error;
    std::optional<Replay> replay = ReplayFile::Read(file, error);
    if (!replay) std::fprintf(err, "zentrak: cannot re-play %s: %s\n", file.c_str(), error.c_str());
    return replay;
}

}  // namespace

std::optional<Replay> ReplayCommand::Load(const std::string& file, const std::string& assetsDir,
                                          std::FILE* err) {
    std::optional<Replay> replay = Read(file, err);
    if (!replay) return replay;
    LevelPieceSet pieces = LevelPieceLoader::LoadDirectory(assetsDir + "/levels");
    // Copied out first, because the next line moves the pieces away.
    const uint64_t folderHash = pieces.folderHash;
    ReplayWorld world(std::move(pieces), *replay);  // the tables
    if (!SameContent(*replay, world.Data(), file, folderHash, err)) return std::nullopt;
    return replay;
}

int ReplayCommand::Run(const std::string& file, bool verify, const std::string& assetsDir, std::FILE* out,
                       std::FILE* err) {
    const std::optional<Replay> replay = Read(file, err);
    if (!replay) return UNPLAYABLE;
    LevelPieceSet pieces = LevelPieceLoader::LoadDirectory(assetsDir + "/levels");
    const uint64_t folderHash = pieces.folderHash;
    ReplayWorld world(std::move(pieces), *replay);
    // Checked before playing, so a refused file prints no outcome line.
    if (!SameContent(*replay, world.Data(), file, folderHash, err)) return UNPLAYABLE;
    const ReplayVerdict verdict = world.Run();
    std::fprintf(out, "%s\n", OutcomeLine(verdict.outcome).c_str());
    std::fflush(out);
    // The outcome is already printed by now, even for a differing run; without verify, a
    // difference still returns SAME.
    if (!verify || verdict.same) return SAME;
    std::fprintf(err, "zentrak: the re-play of %s differs from its recording: recorded %s", file.c_str(),
                 OutcomeLine(replay->outcome).c_str());
    // Zero means no single step was found, and the message then ends with the recorded outcome.
    if (verdict.firstDifferentStep > 0)
        std::fprintf(err, "; first different at step %d", static_cast<int>(verdict.firstDifferentStep));
    std::fprintf(err, "\n");
    return DIFFERS;
}

}  // namespace zentrak
