#pragma once
// One pooled tween (internal to TweenService; tests may look inside).

#include <cstdint>
#include <functional>

#include "platform/base/Math.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Easing.h"

namespace zentrak {

class Renderer2D;
class SceneObject;

enum class TweenKind : uint8_t { LocalPosition, LocalScale, Color, Alpha, Rotate, Value };

struct TweenRecord {
    uint32_t id = 0;  // 0: free slot
    TweenKind kind = TweenKind::Value;
    bool started = false;  // the delay has passed and the start value was taken
    bool paused = false;
    bool cancelled = false;  // stopped; the slot is reclaimed at the next step
    bool pingPong = false;
    bool backward = false;  // on the way back of a ping-pong
    bool endless = false;
    int legsLeft = 1;  // legs still to run, the current one included (ignored when endless)
    SceneObject* owner = nullptr;
    Renderer2D* renderer = nullptr;
    glm::vec4 from{0}, to{0};
    Vec3 axis{0, 0, 1};
    float applied = 0;  // rotations: angle turned so far
    float duration = 0;
    float elapsed = 0;  // seconds into the current leg; negative while delayed
    double stamp = 0;   // scene time that elapsed was last brought up to
    Ease ease = Ease::Linear;
    const AnimationCurve* curve = nullptr;
    std::function<void(const glm::vec4&)> setter;
    // Colour values keep the caller's setter as it is: wrapping it would allocate per tween.
    std::function<void(Color)> colorSetter;
    std::function<void()> onComplete;
};

}  // namespace zentrak
