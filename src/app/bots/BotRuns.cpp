#include "app/bots/BotRuns.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/bots/HumanPlayer.h"
#include "app/world/GameWorld.h"
#include "app/world/PlayfieldScene.h"
#include "platform/services/JsonObject.h"
#include "playfield/Player.h"
#include "replay/ReplayFile.h"

namespace zentrak {
namespace {
constexpr int kHumanRunFrames = 150 * 60;  // a human-like run lasts two and a half minutes at most
}  // namespace

std::vector<Replay> BotRuns::Record(Bot bot, uint32_t seed, int runs, const std::string& assetsDir,
                                    float autopilotSeconds) {
    std::vector<Replay> replays;
    GameWorldOptions options;
    options.assetsDir = assetsDir;
    options.seed = seed;
    options.onReplay = [&replays](const Replay& r) { replays.push_back(r); };
    GameWorld world(options);
    world.Build();
    std::unique_ptr<HumanPlayer> human;
    if (bot == Bot::Autopilot) {
        world.Playfield().SetAutopilot(true, world.Input(), seed);
        world.Playfield().GetAutopilot()->SetRunLimit(autopilotSeconds);
    }
    const int64_t limit = int64_t{runs} * 60 * 60 * 5;
    uint32_t players = 0;
    int idle = 0;
    int playFrames = 0;
    bool lost = false, stopped = false;
    size_t resultsBefore = 0;
    Player::State last = Player::State::IDLE;
    for (int64_t frame = 0; frame < limit && static_cast<int>(replays.size()) < runs; ++frame) {
        if (bot == Bot::Human) {
            const Player::State state = world.Playfield().GetPlayer()->state;
            if (last == Player::State::PLAY && state == Player::State::IDLE) {
                lost = true;
                resultsBefore = replays.size();
            }
            if (state == Player::State::PAUSE) lost = false;
            last = state;
            if (state != Player::State::PLAY) {
                if (stopped) world.Input().Push(HumanPlayer::FINGER, PointerPhase::Up, Vec2(0, 0));
                stopped = false;
                playFrames = 0;
            }
            if (lost) {
                // The back key declines the continue and then leaves the result, until home lays
                // the next run's level (a press more at home would ask to quit).
                if (human)
                    world.Input().Push(HumanPlayer::FINGER, PointerPhase::Up, Vec2(0, 0));  // still down
                human.reset();
                if (replays.size() > resultsBefore && world.Recorder().Recording()) {
                    lost = false;
                    idle = 0;
                } else if (++idle % 30 == 0) {
                    world.Input().PressBack();
                }
            } else if (state == Player::State::IDLE) {
                // Home, and no Ready after two seconds: a screen over it (a bonus offer) is
                // closed with the back key.
                if (++idle % 120 == 0) world.Input().PressBack();
            } else if (state == Player::State::PLAY && ++playFrames > kHumanRunFrames) {
                // Still going after the time of a run: the player stops steering and keeps its
                // finger where it is, so the line soon winds away from the ball.
                human.reset();
                stopped = true;
            } else if (state != Player::State::IDLE && !stopped) {
                // A new player for each run, and for a ball that slipped from the last one.
                if (human && human->Finished() && ++idle % 30 == 0) human.reset();
                if (!human) {
                    human = std::make_unique<HumanPlayer>(world.GetScene(), world.Input(),
                                                          seed * 1000 + ++players);
                    idle = 0;
                }
                human->Drive();
            }
        }
        world.Tick();
    }
    return replays;
}

int BotRuns::RecordToFolder(const std::string& dir, int runs, const std::string& assetsDir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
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
        for (uint32_t seed = 1000 + static_cast<uint32_t>(i); one.empty() && seed < 10'000; seed += 1000)
            one = Record(bot, seed, 1, assetsDir);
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
