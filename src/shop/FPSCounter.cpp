#include "shop/FPSCounter.h"

#include <cstdio>

#include "platform/base/Log.h"
#include "platform/ui/Label.h"

namespace zentrak {

void FPSCounter::Start() {
    if (!FPSText) {
        Log::Write("FPSCounter needs a Text component!");
        SetEnabled(false);
        return;
    }
    timeleft = updateInterval;
}

void FPSCounter::Update() {
    const float dt = DeltaTime();
    if (dt <= 0) return;  // a paused frame has no rate
    timeleft -= dt;
    accum += 1.0f / dt;  // the game never scales time
    ++frames;
    if (timeleft > 0) return;
    const float rate = accum / static_cast<float>(frames);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f FPS", static_cast<double>(rate));
    FPSText->text.assign(text);  // reuses the label's buffer: no allocation once it has grown
    if (rate < 10)
        FPSText->color = Color{1, 0, 0, 1};
    else if (rate < 30)
        FPSText->color = Color{1, 1, 0, 1};
    else
        FPSText->color = Color{1, 1, 1, 1};
    timeleft = updateInterval;
    accum = 0;
    frames = 0;
}

}  // namespace zentrak
