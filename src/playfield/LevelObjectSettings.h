#pragma once
// The per-object settings of a moving level element, as a level piece file gives them.

namespace zentrak {

struct LevelObjectSettings {
    bool rotating = false;
    bool rotatingClockwise = false;  // true: turns by negative angles about the view axis
    float rotatingSpeed = 100;       // degrees per second
    bool moving = false;
    float movingSpeed = 100;  // path phase, degrees per second
    bool movingInCircle = false;
    bool movingInCircleClockwise = false;
    bool movingInCircle2 = false;  // figure of eight
    bool movingInverse = false;    // straight stroke starts toward +direction
    float movingRange = 1;         // radius / half-width / amplitude, local units
    float movingAngle = 0;         // stroke direction in degrees from +x; also the initial rotation
    bool angleFixed = false;       // keep the template's rotation instead of movingAngle
};

}  // namespace zentrak
