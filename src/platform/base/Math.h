#pragma once
// Vector math and colours shared by the engine and the game.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>

namespace zentrak {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// RGBA colour, channels in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    // From 8-bit channels, each divided by 255.
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    friend bool operator==(const Color&, const Color&) = default;
};

// a + (b - a) * t with t clamped to [0, 1].
inline float Lerp(float a, float b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + (b - a) * t;
}

inline Color Lerp(const Color& a, const Color& b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// a + b held at the limits of int32_t instead of overflowing: stored values load as they are, so
// any of them may be at a limit already.
constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = int64_t{a} + b;
    constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(sum < lo ? lo : (sum > hi ? hi : sum));
}

// Rotation of `radians` about a unit axis, with the stable sine and cosine (glm's angleAxis
// calls the C library's, which differ between builds in the last bit).
Quat AngleAxis(float radians, const Vec3& axis);

// Rotation from Euler angles in degrees (applied z, then y... as a phone engine does: z, x, y).
Quat QuatFromEuler(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360).
Vec3 EulerFromQuat(const Quat& q);

}  // namespace zentrak
