/*
 * Plays whole games with a bot at the controls and collects the replays they produce. Record runs
 * one world frame by frame until it has enough replays or its frames run out. RecordToFolder calls
 * it for a single run at a time and writes each replay to a file, with its expected outcome as a
 * line in outcomes.txt.
 */
#include "app/BotRuns.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/GameWorld.h"
#include "app/HumanPlayer.h"
#include "app/PlayfieldScene.h"
#include "platform/services/JsonObject.h"
#include "playfield/Player.h"
#include "replay/ReplayFile.h"

namespace zentrak {

std::vector<Replay> BotRuns::Record(Bot bot, uint32_t seed, int runs, const std::string& assetsDir,
                                    float autopilotSeconds) {
    // Declared before the world, whose callback holds a reference to it, so it is destroyed after
    // the world.
    std::vector<Replay> replays;
    GameWorldOptions options;
    options.assetsDir = assetsDir;
    options.seed = seed;
    options.onReplay = [&replays](const Replay& r) { replays.push_back(r); };
    GameWorld world(options);
    world.Build();
    // Declared after the world so that it goes first: it refers to the world's scene and input.
    std::unique_ptr<HumanPlayer> human;
    if (bot == Bot::Autopilot) {
        world.Playfield().SetAutopilot(true, world.Input(), seed);
        world.Playfield().GetAutopilot()->SetRunLimit(autopilotSeconds);
    }
    // 18,000 frames a run, five minutes at 60 a second. The runs share the total, so two runs have
    // 36,000 between them however they split it. The 64-bit type keeps the product from
    // overflowing.
    const int64_t limit = int64_t{runs} * 60 * 60 * 5;
    uint32_t players = 0;
    int idle = 0;
    for (int64_t frame = 0; frame < limit && static_cast<int>(replays.size()) < runs; ++frame) {
        if (bot == Bot::Human) {
            const Player& ball = *world.Playfield().GetPlayer();
            // idle counts only while the player is finished, so the branch is taken on every 30th
            // such frame, leaving the game time to react between presses.
            if (human && human->Finished() && ++idle % 30 == 0) {
                // Done with this hold: a lost ball's continue is declined and its result left
                // with the back key; a ball that slipped away is taken by a new player.
                if (ball.state == Player::State::PLAY) {
                    human.reset();
                } else {
                    world.Input().PressBack();
                }
            }
            // A finished player ignores further Drive() calls, so a ball waiting to be held needs
            // a new one, made just below in the same frame.
            if (ball.state == Player::State::PAUSE && human && human->Finished()) human.reset();
            if (!human && ball.state != Player::State::IDLE) {
                // Each player gets its own seed, hence its own reaction time and errors: with seed
                // 1001 the first has 1001001, the next 1001002.
                human = std::make_unique<HumanPlayer>(world.GetScene(), world.Input(), seed * 1000 + ++players);
                idle = 0;
            }
            if (human) human->Drive();
        }
        // Comes after the bot's input, because Tick clears the input when it ends.
        world.Tick();
    }
    return replays;
}

int BotRuns::RecordToFolder(const std::string& dir, int runs, const std::string& assetsDir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A folder that could not be created shows up here, as the error code above is not checked.
    std::FILE* outcomes = std::fopen((dir + "/outcomes.txt").c_str(), "we");
    if (!outcomes) {
        std::fprintf(stderr, "zentrak: cannot write %s/outcomes.txt\n", dir.c_str());
        return 1;
    }
    int written = 0;
    for (int i = 0; i < runs; ++i) {
        // One run a world: each seed its own, the bots taking turns.
        const Bot bot = i % 2 == 0 ? Bot::Autopilot : Bot::Human;
        // A player that has not lost within five minutes is left for the next seed.
        std::vector<Replay> one;
        // Run 3 tries seeds 1003, 2003 and so on up to 9003, then gives up.
        for (uint32_t seed = 1000 + static_cast<uint32_t>(i); one.empty() && seed < 10'000; seed += 1000)
            one = Record(bot, seed, 1, assetsDir);
        // Leaves a gap in the file numbers and makes the exit status 1, but the other runs are
        // still recorded.
        if (one.empty()) continue;
        char name[32];
        std::snprintf(name, sizeof name, "run-%02d.ztr", i);
        std::string why;
        if (!ReplayFile::Write(dir + "/" + name, one[0], why)) {
            std::fprintf(stderr, "zentrak: cannot write %s/%s: %s\n", dir.c_str(), name, why.c_str());
            std::fclose(outcomes);
            return 1;
        }
        const ReplayOutcome& o = one[0].outcome;
        // Written only after the replay file, so no line names a replay that failed to be written.
        // The temporary objects live until fprintf returns, which keeps the text pointer valid.
        std::fprintf(outcomes, "%s %s\n", name,
                     JsonObject()
                         .Add("score", o.score)
                         .Add("coins", o.coins)
                         .Add("steps", o.steps)
                         .Add("hash", HashHex(o.hash))
                         .Text()
                         .c_str());
        ++written;
    }
    std::fclose(outcomes);
    std::printf("%d runs recorded in %s\n", written, dir.c_str());
    return written == runs ? 0 : 1;
}

}  // namespace zentrak
