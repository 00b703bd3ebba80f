// The script verbs of the frame loop, the clock and raw input.

#include <cmath>

#include "app/script/ScriptVerbs.h"
#include "app/world/GameWorld.h"
#include "platform/base/Log.h"

namespace zentrak {
namespace {

constexpr int64_t kMaxFrames = 100'000'000;
// The product is 3,162,240,000, beyond 32 bits, hence the LL on the first factor.
constexpr int64_t kMaxJumpSeconds = 100LL * 366 * 86400;  // a century either way
constexpr double kMaxWaitSeconds = 86400;
constexpr double kMaxCoordinate = 100000;  // canvas pixels; beyond the canvas is allowed (drags off the edge)
constexpr int kMaxFinger = 31;

// Tests the number of words; an empty result means it lies within [min, max]. Checks call it
// before they index the words, which operator[] does not guard.
std::string Count(const ScriptArgs& a, size_t min, size_t max) {
    if (a.Count() >= min && a.Count() <= max) return {};
    if (min == max) return min == 0 ? "takes no arguments" : "needs " + std::to_string(min) + " argument(s)";
    return "needs " + std::to_string(min) + " to " + std::to_string(max) + " arguments";
}

// The clock verb takes the time quoted ("2026-01-15 12:00:00") or as two words.
std::optional<DateTime> TimeOf(const ScriptArgs& a) {
    if (a.Count() == 1) return DateTime::Parse(a[0]);
    // Joined with one space, the two unquoted words parse just like the single quoted one.
    if (a.Count() == 2) return DateTime::Parse(a[0] + " " + a[1]);
    return std::nullopt;
}

// The empty result for other words is what CheckTouch tests; the touch action dereferences it
// without looking.
std::optional<PointerPhase> PhaseOf(const std::string& word) {
    if (word == "down") return PointerPhase::Down;
    if (word == "move") return PointerPhase::Move;
    if (word == "up") return PointerPhase::Up;
    return std::nullopt;
}

// The order matters: once the count is known to be 3 or 4, a[0] to a[2] can be read, and a[3] is
// read only when there are 4.
std::string CheckTouch(const ScriptArgs& a) {
    if (std::string e = Count(a, 3, 4); !e.empty()) return e;
    if (!PhaseOf(a[0])) return "'" + a[0] + "' is not down, move or up";
    for (size_t i = 1; i <= 2; ++i) {
        if (!ScriptArgs::Number(a[i], -kMaxCoordinate, kMaxCoordinate))
            return "'" + a[i] + "' is not a canvas coordinate in pixels";
    }
    if (a.Count() == 4 && !ScriptArgs::WholeNumber(a[3], 0, kMaxFinger))
        return "'" + a[3] + "' is not a finger number from 0 to " + std::to_string(kMaxFinger);
    return {};
}

// Asked when the action runs, since the check sees only the words and has no world to ask. A null
// Clock() is taken to mean the system clock, which a script cannot move.
std::string NeedsManualClock(ScriptContext& c) {
    return c.World().Clock() ? std::string() : std::string("the game runs on the system clock");
}

}  // namespace

// Each verb gets its usage text, a check on the words alone and an action on the running world.
// Actions parse the words again and dereference the result, so the limits in a check and its
// action must stay the same. Call this before Script::Load, which turns down verbs it cannot find.
void ScriptVerbs::RegisterBuiltins() {
    Register("frames", {"frames N",
                        [](const ScriptArgs& a) {
                            if (std::string e = Count(a, 1, 1); !e.empty()) return e;
                            // Zero is accepted and asks for no frames.
                            return ScriptArgs::WholeNumber(a[0], 0, kMaxFrames)
                                       ? std::string()
                                       : "'" + a[0] + "' is not a frame count";
                        },
                        [](ScriptContext& c, const ScriptArgs& a) {
                            c.RunFrames(*ScriptArgs::WholeNumber(a[0], 0, kMaxFrames));
                            return std::string();
                        }});
    Register("wait", {"wait SECONDS",
                      [](const ScriptArgs& a) {
                          if (std::string e = Count(a, 1, 1); !e.empty()) return e;
                          return ScriptArgs::Number(a[0], 0, kMaxWaitSeconds)
                                     ? std::string()
                                     : "'" + a[0] + "' is not a number of seconds from 0 to 86400";
                      },
                      [](ScriptContext& c, const ScriptArgs& a) {
                          // At 60 frames a second 0.5 becomes 30 frames. The result is rounded to
                          // the nearest frame, so 0.01 (0.6 of a frame) runs one and 0.005 (0.3)
                          // runs none.
                          c.RunFrames(std::llround(*ScriptArgs::Number(a[0], 0, kMaxWaitSeconds) * 60));
                          return std::string();
                      }});
    Register("clock", {"clock \"YYYY-MM-DD HH:MM:SS\"",
                       [](const ScriptArgs& a) {
                           // The message quotes the raw text, as the time may have come as one
                           // word, two or some other number.
                           return TimeOf(a) ? std::string()
                                            : "'" + a.Rest() + "' is not a time as YYYY-MM-DD HH:MM:SS";
                       },
                       [](ScriptContext& c, const ScriptArgs& a) {
                           if (std::string e = NeedsManualClock(c); !e.empty()) return e;
                           // TimeOf parsed these words when the script was loaded, so only the
                           // kind of clock can still fail here.
                           c.World().Clock()->Set(*TimeOf(a));
                           return std::string();
                       }});
    Register("advance", {"advance SECONDS",
                         [](const ScriptArgs& a) {
                             if (std::string e = Count(a, 1, 1); !e.empty()) return e;
                             return ScriptArgs::WholeNumber(a[0], -kMaxJumpSeconds, kMaxJumpSeconds)
                                        ? std::string()
                                        : "'" + a[0] + "' is not a whole number of seconds";
                         },
                         [](ScriptContext& c, const ScriptArgs& a) {
                             if (std::string e = NeedsManualClock(c); !e.empty()) return e;
                             // A negative count moves the clock back, by up to the same limit as
                             // forward.
                             c.World().Clock()->AdvanceSeconds(
                                 *ScriptArgs::WholeNumber(a[0], -kMaxJumpSeconds, kMaxJumpSeconds));
                             return std::string();
                         }});
    Register(
        "touch",
        {"touch down|move|up X Y [FINGER]", CheckTouch, [](ScriptContext& c, const ScriptArgs& a) {
             const auto x = static_cast<float>(*ScriptArgs::Number(a[1], -kMaxCoordinate, kMaxCoordinate));
             const auto y = static_cast<float>(*ScriptArgs::Number(a[2], -kMaxCoordinate, kMaxCoordinate));
             const int finger =
                 a.Count() == 4 ? static_cast<int>(*ScriptArgs::WholeNumber(a[3], 0, kMaxFinger)) : 0;
             // The coordinates go in as canvas pixels, with no camera between, unlike the points
             // of the ball and world verbs. Without a fourth word the event belongs to finger 0,
             // so a script with two touches must number at least one of them.
             c.World().Input().Push(finger, *PhaseOf(a[0]), Vec2{x, y});
             return std::string();
         }});
    Register("back", {"back", [](const ScriptArgs& a) { return Count(a, 0, 0); },
                      [](ScriptContext& c, const ScriptArgs&) {
                          c.World().Input().PressBack();
                          return std::string();
                      }});
    // The check accepts everything, so log on its own is valid and writes an empty text.
    Register("log", {"log TEXT", [](const ScriptArgs&) { return std::string(); },
                     [](ScriptContext&, const ScriptArgs& a) {
                         // Rest rather than the words, which would lose the quotes and the runs of
                         // spaces.
                         Log::Write(a.Rest());
                         return std::string();
                     }});
}

}  // namespace zentrak
