#pragma once
// SettleOnScreen: a whole game world brought to one of its screens and left to settle there, for
// tests that look at what a screen draws.

#include "app/world/GameWorld.h"

namespace zentrak::test {

// Builds the world, lets the home screen settle (90 frames), reaches the screen (`reach` does
// what a player would; nothing for home), then runs `frames` more.
void SettleOnScreen(GameWorld& world, void (*reach)(GameWorld&), int frames);

}  // namespace zentrak::test
