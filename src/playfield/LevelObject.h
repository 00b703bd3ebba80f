#pragma once
// LevelObject: spins a level element about the view axis and/or moves it along a closed path
// (circle, figure of eight, straight stroke) around the place it had in the template.

#include "platform/base/Component.h"
#include "platform/base/Math.h"
#include "playfield/LevelObjectSettings.h"

namespace zentrak {

class LevelObject : public ComponentOf<LevelObject>, public LevelObjectSettings {
public:
    static constexpr float DEG_TO_RAD = 0.017453292f;
    // The phase is kept below this many degrees (1024 whole turns, so the place is the same and
    // the subtraction exact): past it a float phase would move the element in visible jumps.
    static constexpr float PHASE_WRAP = 360.0f * 1024;

    Vec2 position{0, 0};  // home position: local x, y when created
    Vec2 temp{0, 0};      // position computed in the current frame
    float angle = 0;      // path phase in degrees, within ±PHASE_WRAP
    float speed = 0;      // straight path: signed offset along the stroke
    float angleInRad = 0;

    void Awake() override;
    void Update() override;

    // Local position on the path at phase `phase` (degrees), for a home position `home`.
    // Pure: the autopilot uses it to look ahead.
    static Vec2 PathPoint(const LevelObjectSettings& s, Vec2 home, float phase);

    // One frame of motion of dt seconds (Update calls it with the frame's duration).
    void Step(float dt);
};

}  // namespace zentrak
