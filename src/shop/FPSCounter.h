#pragma once
// FPSCounter: an optional diagnostics label with the average frame rate of the last half second,
// red below 10 frames per second, yellow below 30, white otherwise.

#include "platform/base/Component.h"

namespace zentrak {

class Label;

class FPSCounter : public ComponentOf<FPSCounter> {
public:
    Label* FPSText = nullptr;  // set by the scene
    float updateInterval = 0.5f;
    float accum = 0;  // sum of the per-frame rates of the interval
    int frames = 0;
    float timeleft = 0;

    void Start() override;
    void Update() override;
};

}  // namespace zentrak
