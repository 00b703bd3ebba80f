#pragma once
// Easing curves: functions of normalized time t in [0, 1] that give the fraction of the change
// done, 0 at t = 0 and 1 at t = 1 (the elastic one overshoots on the way).

namespace zentrak {

enum class Ease { Linear, OutQuad, OutExpo, OutElastic };

// The eased fraction at t; t is clamped to [0, 1].
float Evaluate(Ease ease, float t);

}  // namespace zentrak
