#pragma once
// LevelCoin: a coin on a level piece. Shown or hidden at random each time its piece is laid;
// the ball hides a coin it collects.

#include "platform/base/Component.h"

namespace zentrak {

class LevelCoin : public ComponentOf<LevelCoin> {
public:
    // A gentle spin: the coin squashes sideways and back, without end.
    void Awake() override;
    // Shown with probability 1/2.
    void Init();
    void Show();
    void Hide();
};

}  // namespace zentrak
