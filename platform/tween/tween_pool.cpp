#include "platform/tween/tween_pool.h"

#include <climits>
#include <utility>

#include "platform/tween/tween_engine.h"

namespace engine::detail {

TweenPool& TweenPool::Get() {
    // Never destroyed: a tween may be touched by whatever else is torn down at exit.
    static TweenPool* pool = new TweenPool;
    return *pool;
}

uint32_t TweenPool::Create(TweenKind kind, Ref<Object> target) {
    if (size == hot.Capacity()) {
        hot.AddChunk();
        updates.AddChunk();
    }
    if (freeCold.empty() && coldUsed == cold.Capacity()) {
        cold.AddChunk();
        // Room for every cold part to come back, so releasing one never allocates.
        freeCold.reserve(cold.Capacity());
    }
    if (static_cast<size_t>(running + 1) * 2 > ids.size()) GrowIds();

    uint32_t coldIndex;
    if (freeCold.empty()) {
        coldIndex = coldUsed++;
    } else {
        coldIndex = freeCold.back();
        freeCold.pop_back();
    }
    // Both parts are released husks (or new): no callbacks left, so resetting them frees nothing, and
    // the members list keeps its capacity.
    ColdRecord& c = cold[coldIndex];
    c.startColor = glm::vec4(1.0f);
    c.endColor = glm::vec4(1.0f);
    c.axis = glm::vec3(0.0f, 1.0f, 0.0f);
    c.startRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    for (glm::vec3& p : c.points)
        p = glm::vec3(0.0f);
    c.sequenceEnd = 0.0;
    c.delay = 0.0;
    c.overshoot = kDefaultOvershoot;
    c.period = kDefaultPeriod;

    const uint32_t index = size++;
    HotRecord& h = hot[index];
    h = HotRecord{};
    h.kind = kind;
    h.coldIndex = coldIndex;
    SetTarget(h, std::move(target));
    c.id = NextId();
    ids[static_cast<uint32_t>(c.id) & idMask] = {c.id, index};
    ++running;
    return index;
}

void TweenPool::Kill(uint32_t index) {
    HotRecord& h = hot[index];
    if (h.flags & kDead) return;
    h.flags |= kDead;
    ids[static_cast<uint32_t>(Id(h)) & idMask].id = -1;
    --running;
    ++husks;
    if (!InCallbacks()) Release(index);
}

void TweenPool::Cancel(uint32_t index) {
    const HotRecord& h = hot[index];
    if (h.kind == TweenKind::Sequence && h.coldIndex != kNoCold) {
        for (int32_t member : cold[h.coldIndex].members) {
            const int64_t step = Find(member);
            if (step >= 0) Cancel(static_cast<uint32_t>(step));
        }
    }
    Kill(index);
}

void TweenPool::KillAll() {
    for (uint32_t i = 0; i < size; ++i)
        Kill(i);
}

void TweenPool::Compact() {
    if (InCallbacks() || husks == 0) return;
    Sweep([](uint32_t, HotRecord&, Callback&) {});
}

void TweenPool::SetTarget(HotRecord& h, Ref<Object> target) {
    h.target = target.Id();
    // The shared owner lives for the process, so its tweens skip the liveness test.
    const bool mortal = target.IsSet() && target.RawPointer() != TweenEngine::SharedOwner();
    h.flags = mortal ? (h.flags | kCheckTarget) : (h.flags & ~kCheckTarget);
    cold[h.coldIndex].target = std::move(target);
}

void TweenPool::SetOwner(HotRecord& h, Ref<Object> owner) {
    h.owner = owner.Id();
    h.flags = owner.IsSet() ? (h.flags | kCheckOwner) : (h.flags & ~kCheckOwner);
    cold[h.coldIndex].owner = std::move(owner);
}

void TweenPool::SetDelay(HotRecord& h, double seconds) {
    const bool waits = seconds > 0.0;
    cold[h.coldIndex].delay = waits ? seconds : 0.0;
    h.flags = waits ? (h.flags | kDelayed) : (h.flags & ~kDelayed);
}

void TweenPool::Retire(Callback&& old) {
    if (busyDepth > 0 && old.index() != 0) retiredCallbacks.push_back(std::move(old));
}

void TweenPool::Retire(std::any&& old) {
    if (busyDepth > 0 && old.has_value()) retiredParams.push_back(std::move(old));
}

void TweenPool::LeaveCallbacks() {
    if (--busyDepth > 0) return;
    retiredCallbacks.clear();
    retiredParams.clear();
}

int32_t TweenPool::NextId() {
    // Terminates quickly: the table is at most half full.
    for (;;) {
        const int32_t id = nextId;
        // After 2^31 − 1 tweens the counter starts over; only then could an id come round again.
        nextId = nextId == INT32_MAX ? 1 : nextId + 1;
        if (ids[static_cast<uint32_t>(id) & idMask].id < 0) return id;
    }
}

void TweenPool::GrowIds() {
    std::vector<IdSlot> bigger(ids.size() * 2);
    const uint32_t mask = static_cast<uint32_t>(bigger.size()) - 1;
    // Ids apart mod n stay apart mod 2n, so no two live ids meet in the bigger table.
    for (const IdSlot& slot : ids)
        if (slot.id >= 0) bigger[static_cast<uint32_t>(slot.id) & mask] = slot;
    ids = std::move(bigger);
    idMask = mask;
}

void TweenPool::Release(uint32_t index) {
    HotRecord& h = hot[index];
    if (h.coldIndex == kNoCold) return;
    updates[index] = std::monostate{};
    ColdRecord& c = cold[h.coldIndex];
    c.target = Ref<Object>();
    c.owner = Ref<Object>();
    c.onStart = nullptr;
    c.onComplete = nullptr;
    c.onCompleteWithParam = nullptr;
    c.updateParam.reset();
    c.completeParam.reset();
    c.members.clear();
    freeCold.push_back(h.coldIndex);
    h.coldIndex = kNoCold;
}

void TweenPool::Place(uint32_t from, uint32_t to) {
    // `to` holds a released husk; swapping moves no callback storage and keeps the husk for reuse.
    std::swap(hot[from], hot[to]);
    std::swap(updates[from], updates[to]);
    ids[static_cast<uint32_t>(Id(hot[to])) & idMask].index = to;
}

}  // namespace engine::detail
