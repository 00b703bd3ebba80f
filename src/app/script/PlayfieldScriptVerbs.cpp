/*
 * Turns script words into pointer events on the play field and reports the ball as a line of trace
 * text. Each verb pairs a check, which Script::Load calls, with an action, which Script::Run calls
 * later. The actions dereference parsed words untested, because the check has already parsed the
 * same words with the same limits. World points pass through the camera to become screen positions
 * before they enter the world's input.
 */
#include "app/script/PlayfieldScriptVerbs.h"

#include <cstdio>
#include <optional>

#include "app/script/ScriptVerbs.h"
#include "app/world/GameWorld.h"
#include "app/world/PlayfieldScene.h"
#include "platform/base/SceneObject.h"
#include "platform/base/Services.h"
#include "platform/render/Camera.h"
#include "playfield/CameraFollower.h"
#include "playfield/Player.h"

namespace zentrak {
namespace {

constexpr double kMaxWorld = 10000;
constexpr int kMaxFinger = 31;

std::optional<PointerPhase> PhaseOf(const std::string& word) {
    if (word == "down") return PointerPhase::Down;
    if (word == "move") return PointerPhase::Move;
    if (word == "up") return PointerPhase::Up;
    return std::nullopt;
}

// "PHASE [A B] [FINGER]": the two numbers are required when needPoint.
std::string CheckPointer(const ScriptArgs& a, bool needPoint) {
    // The count is tested first so that a[0] exists when it is read.
    if (a.Count() < 1 || !PhaseOf(a[0])) return "needs down, move or up first";
    // Words after the phase decide the form: none, 1 for a finger, 2 for a point, 3 for a point
    // and a finger.
    const size_t numbers = a.Count() - 1;
    const bool point = numbers >= 2;
    if (needPoint && !point) return "needs X and Y in world units";
    // A lone number is a finger, so "ball move 5" moves finger 5 with no offset. For world it
    // never gets this far, as the point test above has turned it down.
    if (numbers > 3 || (numbers == 1 && !needPoint && !ScriptArgs::WholeNumber(a[1], 0, kMaxFinger)))
        return numbers > 3 ? "has too many arguments" : "'" + a[1] + "' is not a finger number";
    if (point) {
        for (size_t i = 1; i <= 2; ++i)
            if (!ScriptArgs::Number(a[i], -kMaxWorld, kMaxWorld))
                return "'" + a[i] + "' is not a world coordinate";
        if (numbers == 3 && !ScriptArgs::WholeNumber(a[3], 0, kMaxFinger))
            return "'" + a[3] + "' is not a finger number";
    }
    return {};
}

// Call only with words that passed CheckPointer, since the results are dereferenced. "ball down 10
// 20 2" has 3 numbers and gives finger 2; "ball down 10 20" has 2 and gives finger 0.
int FingerOf(const ScriptArgs& a) {
    const size_t numbers = a.Count() - 1;
    if (numbers == 1) return static_cast<int>(*ScriptArgs::WholeNumber(a[1], 0, kMaxFinger));
    if (numbers == 3) return static_cast<int>(*ScriptArgs::WholeNumber(a[3], 0, kMaxFinger));
    return 0;
}

Vec2 PointOf(const ScriptArgs& a) {
    // Only ball gets here without a point: "ball down 2" is a zero offset, a touch on the ball's
    // own position.
    if (a.Count() < 3) return {0, 0};
    return {static_cast<float>(*ScriptArgs::Number(a[1], -kMaxWorld, kMaxWorld)),
            static_cast<float>(*ScriptArgs::Number(a[2], -kMaxWorld, kMaxWorld))};
}

// Returns an empty string on success, as the script actions do. The point is projected with the
// camera as it stands now; the event holds a screen position and does not follow the world point
// if the view moves later.
std::string Push(GameWorld& world, const ScriptArgs& a, Vec3 at) {
    const Camera* camera = Services::Find<Camera>();
    if (!camera) return "there is no camera";
    world.Input().Push(FingerOf(a), *PhaseOf(a[0]), camera->WorldToScreen(at));
    return {};
}

}  // namespace

void PlayfieldScriptVerbs::Register() {
    ScriptVerbs::Register("ball", {"ball down|move|up [DX DY] [FINGER]",
                                   [](const ScriptArgs& a) { return CheckPointer(a, false); },
                                   [](ScriptContext& c, const ScriptArgs& a) {
                                       const Player* player = c.World().Playfield().GetPlayer();
                                       if (!player) return std::string("there is no ball");
                                       // The offset counts from where the ball is when this line
                                       // runs, not from where the finger was last put.
                                       const Vec2 d = PointOf(a);
                                       return Push(c.World(), a, player->Object().Position() + Vec3(d, 0));
                                   }});
    ScriptVerbs::Register(
        "world",
        {"world down|move|up X Y [FINGER]", [](const ScriptArgs& a) { return CheckPointer(a, true); },
         [](ScriptContext& c, const ScriptArgs& a) { return Push(c.World(), a, Vec3(PointOf(a), 0)); }});
    ScriptVerbs::Register("autopilot", {"autopilot on|off",
                                        [](const ScriptArgs& a) {
                                            return a.Count() == 1 && (a[0] == "on" || a[0] == "off")
                                                       ? std::string()
                                                       : std::string("needs on or off");
                                        },
                                        [](ScriptContext& c, const ScriptArgs& a) {
                                            GameWorld& w = c.World();
                                            // The check leaves only on and off, so a word that is
                                            // not "on" switches the bot off.
                                            w.Playfield().SetAutopilot(a[0] == "on", w.Input(),
                                                                       w.Options().seed);
                                            return std::string();
                                        }});
}

std::string PlayfieldScriptVerbs::BallTrace(GameWorld& world) {
    const Player* player = world.Playfield().GetPlayer();
    // With no ball the trace value is an empty string, which callers must expect.
    if (!player) return {};
    const Vec3 p = player->Object().Position();
    // A state other than PLAY and PAUSE is reported as idle.
    const char* state = player->state == Player::State::PLAY    ? "play"
                        : player->state == Player::State::PAUSE ? "ready"
                                                                : "idle";
    char text[96];
    // The climb, not the world's y: the origin moves up with a long climb.
    const CameraFollower* view = world.Playfield().GetCamera();
    // Widened to double before adding, so a large origin does not swallow the small digits of y.
    // With originY 100 and y 2.5 the trace shows 102.500; with no camera follower the origin
    // counts as 0.
    const double climb = static_cast<double>(p.y) + static_cast<double>(view ? view->originY : 0);
    std::snprintf(text, sizeof text, "%.3f %.3f %s", p.x, climb, state);
    return text;
}

}  // namespace zentrak
