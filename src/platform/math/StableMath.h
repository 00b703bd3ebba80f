#pragma once
// StableMath: the transcendental functions whose results feed the simulation, computed the same
// to the last bit on every build (x86-64, arm64, WebAssembly; GCC and clang). The C libraries'
// sin, cos, atan2 and exp2 differ in the last bit between glibc and emscripten's libc, and a
// replay must re-play bit for bit. Each is worked out in double precision with only additions,
// multiplications and divisions (exactly rounded everywhere, with no fused multiply-add: the
// build turns contraction off) and rounded once to float. Accuracy: within an ulp of float.
//
// Box2D's own calls (sinf, cosf, atan2f in its rotations) are routed here too, by the header
// cmake/stable-libm.h that the Box2D build puts in front of every file.

namespace zentrak {

double StableSin(double x);
double StableCos(double x);
double StableAtan(double x);
double StableAtan2(double y, double x);
double StableExp2(double x);

inline float StableSin(float x) {
    return static_cast<float>(StableSin(static_cast<double>(x)));
}
inline float StableCos(float x) {
    return static_cast<float>(StableCos(static_cast<double>(x)));
}
inline float StableAtan2(float y, float x) {
    return static_cast<float>(StableAtan2(static_cast<double>(y), static_cast<double>(x)));
}
// asin(x) = atan2(x, sqrt(1 - x²)); the square root is exactly rounded everywhere.
float StableAsin(float x);
inline float StableExp2(float x) {
    return static_cast<float>(StableExp2(static_cast<double>(x)));
}

}  // namespace zentrak
