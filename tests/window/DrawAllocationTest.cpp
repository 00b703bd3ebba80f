// Drawing a frame allocates nothing once the screen's textures exist: every buffer is reused and
// every cache is looked up without building a key. Counted with a replaced global operator new.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <utility>

#include "app/demo/DemoScreenshot.h"
#include "app/world/GameWorld.h"
#include "app/world/PlayfieldScene.h"
#include "core/GameController.h"
#include "support/GameTest.h"
#include "support/SettledWorld.h"

// The replacements pair malloc with free, which GCC cannot see through once they are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace zentrak {
namespace {

// Frames drawn after the screen has settled, on the play field in a run and on the screen with
// the most widgets.
TEST(DrawAllocationTest, SteadyFramesDrawWithoutAllocating) {
    const std::pair<const char*, void (*)(GameWorld&)> screens[] = {
        {"a run", [](GameWorld& w) { w.Playfield().SetAutopilot(true, w.Input(), 7); }},
        {"upgrade shop", [](GameWorld& w) { w.Hub().GameShop(); }},
    };
    for (const auto& [name, reach] : screens) {
        SCOPED_TRACE(name);
        test::ResetGlobals();
        {
            GameWorld world;
            test::SettleOnScreen(world, reach, 200);
            DemoScreenshot shot;
            // The first draws make the textures of what is on screen.
            for (int i = 0; i < 3; ++i) ASSERT_TRUE(shot.Draw(world));
            allocations = 0;
            counting = true;
            for (int i = 0; i < 10; ++i) shot.Draw(world);
            counting = false;
            EXPECT_EQ(allocations.load(), 0);
        }
        test::ResetGlobals();
    }
}

}  // namespace
}  // namespace zentrak
