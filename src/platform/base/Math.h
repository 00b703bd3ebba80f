#pragma once
// Vector math and colours shared by the engine and the game.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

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

// Rotation from Euler angles in degrees (applied z, then y... as a phone engine does: z, x, y).
Quat QuatFromEuler(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360).
Vec3 EulerFromQuat(const Quat& q);

}  // namespace zentrak
