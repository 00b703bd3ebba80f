#pragma once
// AnimationCurve: a smooth curve through key points (time, value), cubic Hermite between them.
// Used as a tween's easing where a fixed easing will not do (the camera shake).

#include <vector>

namespace zentrak {

class AnimationCurve {
public:
    struct Key {
        float time;
        float value;
        float slope;  // d value / d time at the key
    };

    AnimationCurve() = default;
    // Keys in increasing time.
    explicit AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {}

    // Value at t; before the first key the first value, after the last key the last value.
    float Evaluate(float t) const;
    bool Empty() const { return keys_.empty(); }

    // Through (0, 0), (0.25, 1), (0.75, -1), (1, 0): tilts one way, the other way, back to rest,
    // flat at both extremes.
    static const AnimationCurve& Shake();

private:
    std::vector<Key> keys_;
};

}  // namespace zentrak
