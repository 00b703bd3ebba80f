#pragma once
// PlayfieldFixture: the play field alone (hub, pieces, ball, camera, explosion pool) on the
// headless test services, built from small piece files written in the test.

#include <string>
#include <vector>

#include "app/world/PlayfieldScene.h"
#include "support/GameTest.h"

namespace zentrak {

class CameraFollower;
class LevelGenerator;
class Player;

namespace test {

class PlayfieldFixture : public GameTest {
protected:
    // A straight start piece 9 high with a gap right of the ball and an obstacle left of it, both
    // touched from the line's edge (ball at x = ±0.8, y = 2), and a coin above the ball at
    // (0, 4); eight plain line pieces 10 high named line1 .. line8.
    static std::string StartPiece();
    static std::vector<std::string> LinePieces();

    // Builds the scene; the first frame (the hub's start) is run, so the level is laid.
    void Build(const std::string& start = StartPiece(), const std::vector<std::string>& lines = LinePieces());
    // Ready, then a touch on the ball with finger: the run starts and the ball is held.
    void StartRun(int finger = 0);
    void PressBall(int finger = 0);
    // Moves a held finger so that the ball goes to world (x, y) (the offset is kept).
    void MoveBallTo(float x, float y, int finger = 0);

    Player& Ball();
    LevelGenerator& Generator();
    CameraFollower& Follower();
    // Names of the hub events raised since the last call, in order (OnPlayerTouchDown left out).
    std::vector<std::string> TakeEvents();

    std::unique_ptr<PlayfieldScene> playfield;
};

}  // namespace test
}  // namespace zentrak
