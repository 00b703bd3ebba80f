#include "platform/tween/AnimationCurve.h"

#include <cstddef>

namespace zentrak {

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    size_t i = 1;
    while (keys_[i].time < t) ++i;
    const Key& a = keys_[i - 1];
    const Key& b = keys_[i];
    const float span = b.time - a.time;
    const float u = (t - a.time) / span;
    const float u2 = u * u;
    const float u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * span * a.slope +
           (-2 * u3 + 3 * u2) * b.value + (u3 - u2) * span * b.slope;
}

const AnimationCurve& AnimationCurve::Shake() {
    // Slopes 4 at the ends match the straight line to the first peak, so the curve leaves and
    // returns to rest without a kink.
    static const AnimationCurve curve({{0, 0, 4}, {0.25f, 1, 0}, {0.75f, -1, 0}, {1, 0, 4}});
    return curve;
}

}  // namespace zentrak
