#pragma once
// The game's one source of random numbers. Seedable; the same seed gives the same draws on every
// platform (Mersenne twister with our own unbiased range reduction, not the library's distributions).

#include <cstdint>
#include <random>

namespace zentrak {

class Random {
public:
    explicit Random(uint32_t seed = 5489u) : engine_(seed) {}

    void Seed(uint32_t seed) { engine_.seed(seed); }

    // Uniform integer in [a, b): a included, b excluded. Returns a when b <= a.
    int Range(int a, int b);

    // Uniform float in [0, 1).
    float Value();

private:
    std::mt19937 engine_;
};

}  // namespace zentrak
