#include "core/event_bus.h"

#include <memory>
#include <string>

#include "platform/base/log.h"
#include "platform/base/process_reset.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace {

struct Slot {
    engine::Ref<engine::Component> owner;  // freed with its scene object at the latest
    BusCallback callback;
};

using Table = std::array<std::array<Slot, LeanEventBus::kSlotsPerEvent>, LeanEventBus::kEventCount>;

std::unique_ptr<Table> table;
int searchBound = 0;
std::function<void(LeanEvent, const std::any&)> dispatchObserver;

void CheckEvent(LeanEvent eventEnum) {
    if (eventEnum < 0 || eventEnum >= LeanEventBus::kEventCount)
        throw engine::OutOfRangeError("event number " + std::to_string(static_cast<int>(eventEnum)) +
                                      " is outside the bus table (0 to 9); use a LeanEvent value");
}

}  // namespace

void LeanEventBus::Add(engine::Component& owner, LeanEvent eventEnum, BusCallback callback) {
    CheckEvent(eventEnum);
    if (!table) table = std::make_unique<Table>();
    auto& row = (*table)[static_cast<size_t>(eventEnum)];
    for (int k = 0; k < kSlotsPerEvent; ++k) {
        Slot& slot = row[static_cast<size_t>(k)];
        if (!slot.owner || !slot.callback) {
            slot.owner = &owner;
            slot.callback = std::move(callback);
            if (k >= searchBound) searchBound = k + 1;
            return;
        }
        if (slot.owner.Get() == &owner && slot.callback.SameAs(callback)) return;
    }
    engine::LogError("LeanEvent: all " + std::to_string(kSlotsPerEvent) + " listener slots of event " +
                     std::to_string(static_cast<int>(eventEnum)) + " are taken, so " + owner.DebugName() +
                     "'s listener was dropped; raise the per-event limit to " +
                     std::to_string(2 * kSlotsPerEvent));
}

void LeanEventBus::Dispatch(LeanEvent eventEnum, const std::any& data) {
    CheckEvent(eventEnum);
    if (dispatchObserver) dispatchObserver(eventEnum, data);
    if (!table) return;
    auto& row = (*table)[static_cast<size_t>(eventEnum)];
    // The bound is re-read every step: a listener may register more listeners mid-walk.
    for (int k = 0; k < searchBound; ++k) {
        Slot& slot = row[static_cast<size_t>(k)];
        if (!slot.callback) continue;
        if (slot.owner) {
            // Call a copy: the listener may destroy its own owner and a nested registration
            // may then reuse this very slot while the callback is still running.
            const BusCallback callback = slot.callback;
            callback(BusEvent{eventEnum, data});
        } else {
            slot.callback = BusCallback();
        }
    }
}

void LeanEventBus::SetDispatchObserver(std::function<void(LeanEvent, const std::any&)> observer) {
    dispatchObserver = std::move(observer);
}

int LeanEventBus::SearchBound() {
    return searchBound;
}

void LeanEventBus::Reset() {
    table.reset();
    searchBound = 0;
    dispatchObserver = nullptr;
}

namespace {
// No listener or observer of an earlier run hears this one.
[[maybe_unused]] const bool kResetsBus = engine::AddProcessReset("bus", [] { LeanEventBus::Reset(); });
}  // namespace
