#pragma once
// PlayerCore: sits on the ball's core, whose collider is the only one that meets the level, and
// forwards the core's trigger contacts to the callbacks the ball installs.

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
    }
    void OnTriggerStay2D(Collider2D& other) override {
        if (triggerStay2D) triggerStay2D(other);
    }
    void OnTriggerExit2D(Collider2D& other) override {
        if (triggerExit2D) triggerExit2D(other);
    }
};

}  // namespace zentrak
