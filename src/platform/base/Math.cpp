#include "platform/base/Math.h"

#include <cmath>

#include "platform/math/StableMath.h"

namespace zentrak {

Quat AngleAxis(float radians, const Vec3& axis) {
    const float half = radians * 0.5f;
    const float s = StableSin(half);
    return Quat(StableCos(half), axis.x * s, axis.y * s, axis.z * s);
}

Quat QuatFromEuler(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    // Order z, then x, then y (extrinsic), so a 2D rotation is the plain z angle.
    return AngleAxis(r.y, Vec3(0, 1, 0)) * AngleAxis(r.x, Vec3(1, 0, 0)) * AngleAxis(r.z, Vec3(0, 0, 1));
}

Vec3 EulerFromQuat(const Quat& q) {
    // Inverse of QuatFromEuler's y * x * z composition.
    const Mat4 m = glm::mat4_cast(q);
    const float sx = -m[2][1];
    float x, y, z;
    if (std::fabs(sx) < 0.9999999f) {
        x = StableAsin(sx);
        y = StableAtan2(m[2][0], m[2][2]);
        z = StableAtan2(m[0][1], m[1][1]);
    } else {
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = StableAtan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float rad) {
        float d = glm::degrees(rad);
        d = std::fmod(d, 360.0f);
        return d < 0 ? d + 360.0f : d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

}  // namespace zentrak
