#pragma once
// The component on the scene's GameController object that starts the game: the frame rate, vertical
// sync, immersive mode on Android, and the first OnGameHome of its world's hub.

#include "platform/base/Component.h"

namespace zentrak {

class GameStarter : public ComponentOf<GameStarter> {
public:
    // When created: 60 frames per second without vertical sync.
    void Awake() override;
    // Before the first frame: immersive mode on Android, then GameHome().
    void Start() override;
};

}  // namespace zentrak
