#include "replay/FieldInput.h"

#include <cmath>

#include "platform/base/PointerInput.h"
#include "replay/ReplayFile.h"

namespace zentrak {
namespace {

int32_t OnGrid(float v) {
    // NaN and far-off places (a pointer outside the window) are held to the grid's edges.
    const float limit = static_cast<float>(ReplayFile::MAX_COORDINATE) / FieldInput::GRID;
    if (!(v >= -limit)) v = -limit;
    if (v > limit) v = limit;
    return static_cast<int32_t>(std::lround(v * FieldInput::GRID));
}

}  // namespace

void FieldInput::Step(float /*dt*/) {
    step_.clear();
    std::vector<PointerEvent>& events = input_.Events();
    for (size_t i = 0; i < events.size(); ++i) {
        PointerEvent& e = events[i];
        if (e.taken || input_.IsHeldByUi(e.finger)) continue;
        if (e.phase == PointerPhase::Move) {
            // A later move of the same finger, with no down or up of it between, replaces this one.
            bool replaced = false;
            for (size_t k = i + 1; k < events.size(); ++k) {
                const PointerEvent& later = events[k];
                if (later.finger != e.finger || later.taken) continue;
                replaced = later.phase == PointerPhase::Move;
                break;
            }
            if (replaced) {
                e.taken = true;  // the gesture service passes over it
                continue;
            }
        }
        ReplayTouch t;
        t.finger = e.finger;
        t.phase = static_cast<uint8_t>(e.phase);
        t.x = OnGrid(e.position.x);
        t.y = OnGrid(e.position.y);
        e.position = Vec2(ToCanvas(t.x), ToCanvas(t.y));
        step_.push_back(t);
    }
    if (onStep) onStep(step_);
}

}  // namespace zentrak
