/*
 * Builds a small play field on the test services and turns ball positions into finger events for
 * the tests that derive from it. Build parses the piece texts, loads the scene and runs one frame;
 * StartRun or PressBall then puts a finger on the ball, and MoveBallTo drags it. Input is only
 * queued here, so a frame must run before the ball reacts. Hub events collect in one list shared
 * by the whole file, which TakeEvents empties.
 */
#include "PlayfieldFixture.h"

#include "core/GameController.h"
#include "core/GameStarter.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/render/Camera.h"
#include "playfield/CameraFollower.h"
#include "playfield/LevelPieceLoader.h"
#include "playfield/Player.h"

namespace zentrak::test {
namespace {

// At file level because the observer is a plain function without a fixture pointer; it outlives
// each test, so Build clears it.
std::vector<std::string> events;

void Record(const char* event, const char*) {
    if (std::string_view(event) != "OnPlayerTouchDown") events.emplace_back(event);
}

LevelPieceRef Parse(const std::string& xml, const std::string& name) {
    std::string error;
    LevelPieceRef piece = LevelPieceLoader::Parse(xml, name, error);
    EXPECT_TRUE(piece) << name << ": " << error;
    return piece;
}

}  // namespace

std::string PlayfieldFixture::StartPiece() {
    // Heights are the piece's own, 3 above the world's: the coin at y 7 is met at world y 4, the
    // hole and block at 2.
    return R"(<piece name="start" kind="start">
        <floor><line points="0,0 0,9"/></floor>
        <gap name="hole" shape="circle" x="1.3" y="5" radius="0.4"/>
        <obstacle name="block" shape="box" x="-1.3" y="5" width="0.6" height="0.6"/>
        <coin x="0" y="7"/>
    </piece>)";
}

std::vector<std::string> PlayfieldFixture::LinePieces() {
    std::vector<std::string> lines;
    for (int i = 1; i <= 8; ++i)
        lines.push_back("<piece name=\"line" + std::to_string(i) +
                        "\" kind=\"line\"><floor><line points=\"0,0 0,10\"/></floor>"
                        "<coin x=\"0\" y=\"3\"/><coin x=\"0\" y=\"6\"/></piece>");
    return lines;
}

void PlayfieldFixture::Build(const std::string& start, const std::vector<std::string>& lines) {
    LevelPieceSet set;
    set.start = Parse(start, "start.xml");
    for (size_t i = 0; i < lines.size(); ++i) set.lines.push_back(Parse(lines[i], "line.xml"));
    playfield = std::make_unique<PlayfieldScene>(std::move(set));
    events.clear();
    hub.SetRaiseObserver(&Record);
    scene->Load([this](Scene& s) {
        s.CreateObject("GameController").AddComponent<GameStarter>();
        playfield->Build(s);
    });
    Frames(1);
}

void PlayfieldFixture::PressBall(int finger) {
    const Vec3 ball = Ball().Object().Position();
    input.Push(finger, PointerPhase::Down, Registry().Get<Camera>().WorldToScreen(ball));
}

void PlayfieldFixture::StartRun(int finger) {
    hub.GameReady();
    PressBall(finger);
    Frames(1);
}

void PlayfieldFixture::MoveBallTo(float x, float y, int finger) {
    // The finger's target, not the ball's: with an offset of (0.6, 0), sending the ball to (0, 1)
    // puts the finger at (0.6, 1).
    const Vec3 at = Vec3(x, y, 0) + Ball().deltaPosition;
    input.Push(finger, PointerPhase::Move, Registry().Get<Camera>().WorldToScreen(at));
}

Player& PlayfieldFixture::Ball() {
    return *playfield->GetPlayer();
}
LevelGenerator& PlayfieldFixture::Generator() {
    return *playfield->GetGenerator();
}
CameraFollower& PlayfieldFixture::Follower() {
    return *playfield->GetCamera();
}

std::vector<std::string> PlayfieldFixture::TakeEvents() {
    std::vector<std::string> out;
    out.swap(events);
    return out;
}

}  // namespace zentrak::test
