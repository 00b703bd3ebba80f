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

    // A run begins (its level is laid fresh): the source is reseeded with the run's own seed, so
    // that the run's draws follow from that seed alone, whatever was drawn before it. The seed is
    // the next draw, or the one given to SetNextRunSeed (a replay re-plays a recorded run).
    uint32_t StartRun() {
        const uint32_t seed = hasNextRunSeed_ ? nextRunSeed_ : static_cast<uint32_t>(engine_());
        hasNextRunSeed_ = false;
        engine_.seed(seed);
        runSeed_ = seed;
        return seed;
    }
    void SetNextRunSeed(uint32_t seed) {
        nextRunSeed_ = seed;
        hasNextRunSeed_ = true;
    }
    uint32_t RunSeed() const { return runSeed_; }
    // Draws made so far (a replay checks that drawing a frame draws nothing).
    uint64_t Draws() const { return draws_; }

    // Uniform integer in [a, b): a included, b excluded. Returns a when b <= a.
    int Range(int a, int b);

    // Uniform float in [0, 1).
    float Value();

private:
    std::mt19937 engine_;
    uint64_t draws_ = 0;
    uint32_t runSeed_ = 0;
    uint32_t nextRunSeed_ = 0;
    bool hasNextRunSeed_ = false;
};

}  // namespace zentrak
