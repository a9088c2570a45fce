#include "platform/scene/object.h"

#include <vector>

namespace engine {

namespace {
using Slot = detail::ObjectSlot;

// Never destroyed (see object.h): objects held by statics are freed during exit, often after a
// table built later than their owner would have gone.
// Slot 0 is never handed out, so {0, 0} stays the "never set" id.
std::vector<Slot>& Slots() {
    static auto* slots = new std::vector<Slot>(1);
    return *slots;
}
std::vector<uint32_t>& FreeSlots() {
    static auto* free = new std::vector<uint32_t>;
    return *free;
}
int liveCount = 0;
}  // namespace

Object::Object() {
    auto& slots = Slots();
    auto& free = FreeSlots();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
        detail::objectSlots = slots.data();
        detail::objectSlotCount = static_cast<uint32_t>(slots.size());
    }
    slots[index].object = this;
    id = {index, slots[index].generation};
    ++liveCount;
}

Object::~Object() {
    Slot& slot = Slots()[id.index];
    slot.object = nullptr;
    // Generation 0 is reserved for "never set"; skip it when the counter wraps.
    if (++slot.generation == 0) slot.generation = 1;
    FreeSlots().push_back(id.index);
    --liveCount;
}

int Object::LiveCount() {
    return liveCount;
}

}  // namespace engine
