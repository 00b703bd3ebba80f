/*
 * Remembers the address of each slot filled through Set, so that Reset can null them all without
 * knowing their types.
 */
#include "platform/base/Services.h"

#include <algorithm>

namespace zentrak {
namespace {
std::vector<void**>& Slots() {
    static std::vector<void**> slots;
    return slots;
}
}  // namespace

void Services::Register(void* slot) {
    auto** typed = static_cast<void**>(slot);
    auto& slots = Slots();
    // Setting a service again must not list its slot twice.
    if (std::find(slots.begin(), slots.end(), typed) == slots.end()) slots.push_back(typed);
}

void Services::Reset() {
    for (void** slot : Slots()) *slot = nullptr;
}

}  // namespace zentrak
