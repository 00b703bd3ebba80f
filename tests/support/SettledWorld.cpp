/*
 * Moves a world purely by ticks, running 90 between its build and reach.
 */
#include "support/SettledWorld.h"

namespace zentrak::test {

void SettleOnScreen(GameWorld& world, void (*reach)(GameWorld&), int frames) {
    world.Build();
    for (int i = 0; i < 90; ++i) world.Tick();
    reach(world);
    for (int i = 0; i < frames; ++i) world.Tick();
}

}  // namespace zentrak::test
