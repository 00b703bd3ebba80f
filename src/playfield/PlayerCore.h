#pragma once
// PlayerCore: sits on the ball's core, whose collider is the only one that meets the level, and
// forwards the core's trigger contacts to the callbacks the ball installs.
//
// The ball's rules need "continues" in every physics step in which the colliders overlap, the
// first one included (a ball that comes back to the floor in the fourth frame is saved in that
// frame). The physics reports stay from the second step on, so a begin is forwarded as a begin
// and then as a continuing contact.

#include <functional>

#include "platform/base/Component.h"

namespace zentrak {

class PlayerCore : public ComponentOf<PlayerCore> {
public:
    using Trigger = std::function<void(Collider2D& other)>;

    Trigger triggerEnter2D;
    Trigger triggerStay2D;
    Trigger triggerExit2D;

    void OnTriggerEnter2D(Collider2D& other) override {
        if (triggerEnter2D) triggerEnter2D(other);
        if (triggerStay2D) triggerStay2D(other);
    }
    void OnTriggerStay2D(Collider2D& other) override {
        if (triggerStay2D) triggerStay2D(other);
    }
    void OnTriggerExit2D(Collider2D& other) override {
        if (triggerExit2D) triggerExit2D(other);
    }
};

}  // namespace zentrak
