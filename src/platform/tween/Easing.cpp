/*
 * Turns normalized time into the eased fraction of a change, using StableMath for the exponentials
 * and the sine.
 */
#include "platform/tween/Easing.h"

#include <numbers>

#include "platform/math/StableMath.h"

namespace zentrak {

float Evaluate(Ease ease, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::OutExpo:
            // The formula alone would end at 1 - 1/1024, about 0.999.
            return t >= 1 ? 1 : 1 - StableExp2(-10 * t);
        case Ease::OutElastic: {
            // The formula alone would end at about 1.0005, so both ends are returned exactly.
            if (t <= 0 || t >= 1) return t;
            constexpr float kPeriod = 0.3f;
            const float phase = (t - kPeriod / 4) * (2 * std::numbers::pi_v<float>) / kPeriod;
            return StableExp2(-10 * t) * StableSin(phase) + 1;
        }
    }
    return t;
}

}  // namespace zentrak
