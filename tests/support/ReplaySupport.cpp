#include "support/ReplaySupport.h"

#include <memory>

#include "app/GameWorld.h"
#include "app/HumanPlayer.h"
#include "app/PlayfieldScene.h"
#include "playfield/LevelPieceLoader.h"
#include "playfield/Player.h"
#include "support/GameTest.h"

namespace zentrak::test {

std::vector<Replay> RecordRuns(Bot bot, uint32_t seed, int runs, float runSeconds) {
    ResetGlobals();
    std::vector<Replay> replays;
    GameWorldOptions options;
    options.assetsDir = ZENTRAK_ASSETS_DIR;
    options.seed = seed;
    options.onReplay = [&replays](const Replay& r) { replays.push_back(r); };
    {
        GameWorld world(options);
        world.Build();
        std::unique_ptr<HumanPlayer> human;
        if (bot == Bot::Autopilot) {
            world.Playfield().SetAutopilot(true, world.Input(), seed);
            world.Playfield().GetAutopilot()->SetRunLimit(runSeconds);
        }
        const int64_t limit = int64_t{runs} * 60 * 60 * 5;
        uint32_t players = 0;
        int idle = 0;
        for (int64_t frame = 0; frame < limit && static_cast<int>(replays.size()) < runs; ++frame) {
            if (bot == Bot::Human) {
                const Player& ball = *world.Playfield().GetPlayer();
                if (human && human->Finished() && ++idle % 30 == 0) {
                    // Done with this hold: a lost ball's continue is declined and its result left
                    // with the back key; a ball that slipped away is taken by a new player.
                    if (ball.state == Player::State::PLAY) {
                        human.reset();
                    } else {
                        world.Input().PressBack();
                    }
                }
                if (ball.state == Player::State::PAUSE && human && human->Finished()) human.reset();
                if (!human && ball.state != Player::State::IDLE) {
                    human = std::make_unique<HumanPlayer>(world.GetScene(), world.Input(), seed * 1000 + ++players);
                    idle = 0;
                }
                if (human) human->Drive();
            }
            world.Tick();
        }
    }
    ResetGlobals();
    return replays;
}

ReplayVerdict Replayed(const Replay& replay) {
    ResetGlobals();
    ReplayVerdict verdict;
    {
        ReplayWorld world(LevelPieceLoader::LoadDirectory(std::string(ZENTRAK_ASSETS_DIR) + "/levels"), replay);
        verdict = world.Run();
    }
    ResetGlobals();
    return verdict;
}

}  // namespace zentrak::test
