/* Put in front of every Box2D file (and of every file that includes Box2D's headers, whose
   inline rotations call these too): its sinf, cosf and atan2f become the game's StableMath ones,
   so Box2D turns bodies the same to the last bit on every build. */
#pragma once
#include <math.h>
#ifdef __cplusplus
#include <cmath>
extern "C" {
#endif
float zentrak_sinf(float x);
float zentrak_cosf(float x);
float zentrak_atan2f(float y, float x);
#ifdef __cplusplus
}
#endif
#define sinf zentrak_sinf
#define cosf zentrak_cosf
#define atan2f zentrak_atan2f
