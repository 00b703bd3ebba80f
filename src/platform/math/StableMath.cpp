/*
 * Computes its functions as fixed sequences of double operations, so the order inside each
 * expression is part of the result and must not be rearranged. StableSin and StableCos reduce the
 * angle and pick a kernel by quadrant; StableAtan2 adds the quadrant to StableAtan, and StableAsin
 * goes through StableAtan2. No state is shared. The wrappers at the end take the header's float
 * overloads, so Box2D gets the same bits as the game's own calls.
 */
#include "platform/math/StableMath.h"

#include <cmath>
#include <limits>

// The coefficients are those of fdlibm (Sun Microsystems, freely usable), the kernels of most C
// libraries; the reduction is Cody and Waite's with a three-part pi/2.

namespace zentrak {
namespace {

constexpr double kTwoOverPi = 6.36619772367581382433e-01;
// With so few bits, k * kPio2_1 is exact while |k| is below 2^20, so the first subtraction in
// Reduce starts from an unrounded product.
constexpr double kPio2_1 = 1.57079632673412561417e+00;  // first 33 bits of pi/2
constexpr double kPio2_2 = 6.07710050650619224932e-11;  // next 33 bits
constexpr double kPio2_3 = 2.02226624879595063154e-21;  // the rest
constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kPio2 = 1.57079632679489655800e+00;

double KernelSin(double r) {
    constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                     S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                     S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
    const double z = r * r;
    return r + r * z * (S1 + z * (S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)))));
}

double KernelCos(double r) {
    constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
                     C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
                     C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;
    const double z = r * r;
    return 1.0 - 0.5 * z + z * z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))));
}

// x = r + k·pi/2 with |r| ≤ about pi/4; the quadrant k mod 4 is returned.
int Reduce(double x, double& r) {
    // k is the nearest whole number of quarter turns. x = -2 gives -1.273 + 0.5, floored to k =
    // -1, so r is about -2 + 1.5708 = -0.4292; fmod keeps the sign, and -1 + 4 makes quadrant 3.
    const double k = std::floor(x * kTwoOverPi + 0.5);
    r = ((x - k * kPio2_1) - k * kPio2_2) - k * kPio2_3;
    const double quarter = std::fmod(k, 4.0);
    return static_cast<int>(quarter < 0 ? quarter + 4 : quarter);
}

}  // namespace

double StableSin(double x) {
    // An infinite or NaN x must stop here: k would be no finite number, and the cast to int in
    // Reduce would be undefined.
    if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    double r;
    switch (Reduce(x, r)) {
        case 0:
            return KernelSin(r);
        case 1:
            return KernelCos(r);
        case 2:
            return -KernelSin(r);
        default:
            return -KernelCos(r);
    }
}

double StableCos(double x) {
    if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    double r;
    switch (Reduce(x, r)) {
        case 0:
            return KernelCos(r);
        case 1:
            return -KernelSin(r);
        case 2:
            return -KernelCos(r);
        default:
            return KernelSin(r);
    }
}

// atan(a) = atan(c) + atan((a - c) / (1 + a·c)), with c = 0.5, 1, 1.5 or infinity, keeps the
// polynomial's argument below 0.44. For a = 2, id is 2, a becomes 0.5 / 4 = 0.125, and 0.98279 +
// 0.12435 = 1.10714.
double StableAtan(double x) {
    static constexpr double hi[] = {4.63647609000806093515e-01, 7.85398163397448278999e-01,
                                    9.82793723247329054082e-01, 1.57079632679489655800e+00};
    static constexpr double lo[] = {2.26987774529616870924e-17, 3.06161699786838301793e-17,
                                    1.39033110312309984516e-17, 6.12323399573676603587e-17};
    static constexpr double aT[] = {
        3.33333333333329318027e-01,  -1.99999999998764832476e-01, 1.42857142725034663711e-01,
        -1.11111104054623557880e-01, 9.09088713343650656196e-02,  -7.69187620504482999495e-02,
        6.66107313738753120669e-02,  -5.83357013379057348645e-02, 4.97687799461593236017e-02,
        -3.65315727442169155270e-02, 1.62858201153657823623e-02};
    if (std::isnan(x)) return x;
    const bool negative = x < 0;
    double a = negative ? -x : x;
    int id;
    if (a < 0.4375) {
        id = -1;
    } else if (a < 0.6875) {
        id = 0;
        a = (2.0 * a - 1.0) / (2.0 + a);
    } else if (a < 1.1875) {
        id = 1;
        a = (a - 1.0) / (a + 1.0);
    } else if (a < 2.4375) {
        id = 2;
        a = (a - 1.5) / (1.0 + 1.5 * a);
    } else {
        id = 3;
        a = -1.0 / a;
    }
    const double z = a * a, w = z * z;
    const double s1 = z * (aT[0] + w * (aT[2] + w * (aT[4] + w * (aT[6] + w * (aT[8] + w * aT[10])))));
    const double s2 = w * (aT[1] + w * (aT[3] + w * (aT[5] + w * (aT[7] + w * aT[9]))));
    const double result = id < 0 ? a - a * (s1 + s2) : hi[id] - ((a * (s1 + s2) - lo[id]) - a);
    return negative ? -result : result;
}

double StableAtan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
    // On the y axis the quotient would divide by zero. With both zero the signs decide: a negative
    // zero x gives pi with y's sign, a positive one gives y back.
    if (x == 0)
        return y > 0 ? kPio2 : (y < 0 ? -kPio2 : (std::signbit(x) ? (std::signbit(y) ? -kPi : kPi) : y));
    if (std::isinf(x) && std::isinf(y)) {
        const double q = x > 0 ? kPi / 4 : 3 * kPi / 4;
        return y > 0 ? q : -q;
    }
    const double base = StableAtan(y / x);
    if (x > 0) return base;
    // The quotient is the same for opposite points, so x < 0 needs a half turn: y = 1, x = -1
    // gives -pi/4 + pi = 3pi/4. signbit also sees y = -0, which ends at -pi.
    return std::signbit(y) ? base - kPi : base + kPi;
}

float StableAsin(float x) {
    const double d = x;
    return static_cast<float>(StableAtan2(d, std::sqrt((1.0 - d) * (1.0 + d))));
}

double StableExp2(double x) {
    if (std::isnan(x)) return x;
    if (x > 1024) return std::numeric_limits<double>::infinity();
    if (x < -1080) return 0;
    // x = 2.5 splits into n = 2 and the fraction 0.5: t = 0.3466, the series sums to 1.4142, and
    // ldexp multiplies by 4 to give 5.6569. floor keeps the fraction non-negative for negative x
    // too.
    const double n = std::floor(x);
    // 2^f = e^(f·ln 2) for f in [0, 1): the series to its 22nd term is exact to double precision.
    const double t = (x - n) * 6.93147180559945286227e-01;
    double sum = 1, term = 1;
    for (int k = 1; k <= 22; ++k) {
        term = term * t / k;
        sum += term;
    }
    return std::ldexp(sum, static_cast<int>(n));
}

}  // namespace zentrak

// Box2D's calls (cmake/stable-libm.h renames them to these).
extern "C" {
float zentrak_sinf(float x) {
    return zentrak::StableSin(x);
}
float zentrak_cosf(float x) {
    return zentrak::StableCos(x);
}
float zentrak_atan2f(float y, float x) {
    return zentrak::StableAtan2(y, x);
}
}
