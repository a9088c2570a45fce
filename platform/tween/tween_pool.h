// Tween storage: the records of every running tween, their ids and the pooling rules.
// Internal to platform/tween; game code goes through TweenEngine, Tweens and TweenDescr.
//
// A record has a hot part (what every update reads: 64 bytes) in a dense array kept in creation order,
// its update callback in a second dense array at the same index, and a cold part (the other callbacks,
// parameter objects, a pending delay, ease parameters, transform details) in a pool of its own. All
// grow in chunks that never move, so a callback may create tweens while the update loop holds a record.
//
// Ending a tween frees its id at once but leaves its record as a husk. Husks are squeezed out while
// the next update loop passes over them (or by Reset), never while a callback may be running, so no
// callback is ever freed in the middle of its own call. A tween cancelled between updates drops its
// callbacks at once. Squeezing swaps records instead
// of destroying them and cold parts go back to a free list, so in steady state starting and ending
// tweens allocates nothing beyond what the callbacks themselves capture.
#pragma once

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/object.h"
#include "platform/tween/tween_descr.h"

namespace engine::detail {

/// Every callback form a record can hold; the update slot uses all but TweenParamAction.
using Callback =
    std::variant<std::monostate, TweenAction, TweenParamAction, TweenValueAction<float>,
                 TweenValueParamAction<float>, TweenValueAction<glm::vec2>, TweenValueParamAction<glm::vec2>,
                 TweenValueAction<glm::vec3>, TweenValueParamAction<glm::vec3>, TweenValueAction<glm::vec4>,
                 TweenValueParamAction<glm::vec4>>;

/// Elements in fixed-size chunks that never move once made.
template <class T>
class ChunkedArray {
  public:
    static constexpr uint32_t kChunkBits = 8;
    static constexpr uint32_t kChunkSize = 1u << kChunkBits;

    T& operator[](uint32_t i) { return chunks[i >> kChunkBits][i & (kChunkSize - 1)]; }
    const T& operator[](uint32_t i) const { return chunks[i >> kChunkBits][i & (kChunkSize - 1)]; }
    T* Chunk(uint32_t chunk) { return chunks[chunk].get(); }
    uint32_t Capacity() const { return static_cast<uint32_t>(chunks.size()) * kChunkSize; }
    void AddChunk() { chunks.push_back(std::make_unique<T[]>(kChunkSize)); }

  private:
    std::vector<std::unique_ptr<T[]>> chunks;
};

enum RecordFlag : uint16_t {
    kStarted = 1 << 0,           // its first update has happened (the start callback's moment)
    kBegun = 1 << 1,             // its delay has run out
    kCaptured = 1 << 2,          // the start pose has been read (or there is none to read)
    kFromSet = 1 << 3,           // the caller set from, so the start pose does not replace it
    kCheckTarget = 1 << 4,       // a target that can die: test it on every update
    kDead = 1 << 5,              // ended; a husk until it is squeezed out
    kCompleteOnRepeat = 1 << 6,  // completion at the end of every period
    kStartAfterDelay = 1 << 7,   // a sequence step: its start callback waits for its turn
    kCheckOwner = 1 << 8,        // an owner that can die: test it on every update
    kDelayed = 1 << 9,           // a delay is still to wait (in the cold part)
    kBackward = 1 << 10,         // a ping-pong on its way back, to → from
};
// Where the loop kind and the time mode sit in the flags.
inline constexpr int kLoopShift = 11;
inline constexpr int kModeShift = 13;
inline constexpr uint16_t kLoopMask = 3u << kLoopShift;
inline constexpr uint16_t kModeMask = 3u << kModeShift;
// A record with these bits so (and no other) moves without anything to prepare first.
inline constexpr uint16_t kPreparedMask = kStarted | kBegun | kCaptured | kDelayed;
inline constexpr uint16_t kPrepared = kStarted | kBegun | kCaptured;

inline constexpr uint32_t kNoCold = UINT32_MAX;

// Frame deltas are floats: 1/60 s stepped 60 times lands a hair below 1 s, and 1/50 s rounds below
// itself. A period end this close counts as reached, so a period ending on a frame is not one frame late.
inline constexpr double kAbsoluteSlack = 1e-5;
inline constexpr double kRelativeSlack = 1e-6;
inline double Slack(double duration) {
    return kAbsoluteSlack + kRelativeSlack * duration;
}

/// The part of a record every update reads, one cache line, so the update loop streams through memory.
/// Times are floats: a period stays on its frame for tweens of up to a few minutes.
struct HotRecord {
    float passed = 0.0f;    // seconds along from → to in the current period
    float duration = 0.0f;  // seconds per period; set through SetDuration
    // While moving forward the period goes on exactly as long as passed < end: the first float at or
    // past duration less its slack (−∞ for a period of no length), found once instead of every update.
    float end = -std::numeric_limits<float>::infinity();
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    int32_t loopsLeft = 1;  // periods still to run including the current one; −1 endless
    uint32_t coldIndex = kNoCold;
    ObjectId target;  // tested on every update while kCheckTarget is set
    ObjectId owner;   // tested on every update while kCheckOwner is set
    TweenKind kind = TweenKind::Callback;
    Ease ease = Ease::Linear;
    uint16_t flags = 0;  // RecordFlag bits, the loop kind and the time mode

    LoopKind loopKind() const { return static_cast<LoopKind>((flags & kLoopMask) >> kLoopShift); }
    void SetLoopKind(LoopKind loop) {
        flags = static_cast<uint16_t>((flags & ~kLoopMask) | (static_cast<uint16_t>(loop) << kLoopShift));
    }
    TimeMode timeMode() const { return static_cast<TimeMode>((flags & kModeMask) >> kModeShift); }
    void SetTimeMode(TimeMode mode) {
        flags = static_cast<uint16_t>((flags & ~kModeMask) | (static_cast<uint16_t>(mode) << kModeShift));
    }
    void SetDuration(float seconds) {
        duration = seconds;
        if (!(seconds > 0.0f)) {
            end = -std::numeric_limits<float>::infinity();
            return;
        }
        const double reached = static_cast<double>(seconds) - Slack(seconds);
        end = static_cast<float>(reached);
        if (static_cast<double>(end) < reached)
            end = std::nextafter(end, std::numeric_limits<float>::infinity());
    }
    /// +1 while moving from → to, −1 on a ping-pong's way back.
    int direction() const { return (flags & kBackward) ? -1 : 1; }
    void Turn() { flags ^= kBackward; }
};
static_assert(sizeof(HotRecord) <= 64, "the hot part of a tween record must fit one cache line");

/// The rest of a record.
struct ColdRecord {
    int32_t id = -1;
    Ref<Object> target;
    Ref<Object> owner;  // whose death also ends the tween (kCheckOwner)
    TweenAction onStart;
    TweenAction onComplete;
    TweenParamAction onCompleteWithParam;
    std::any updateParam;
    std::any completeParam;
    double delay = 0.0;  // start delay still to wait (kDelayed); double, so a sequence's steps stay on time
    float overshoot = kDefaultOvershoot;
    float period = kDefaultPeriod;
    glm::vec4 startColor{1.0f};  // colour tweens: the colours at blend 0 and 1
    glm::vec4 endColor{1.0f};
    glm::vec3 axis{0.0f, 1.0f, 0.0f};                 // rotate-around tweens (unit length, or zero: no turn)
    glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};  // rotate-around tweens, read at start
    glm::vec3 points[4] = {};                         // Bezier tweens: p0, c1, c2, p3
    double sequenceEnd = 0.0;      // sequences: seconds from creation to the last step's end
    std::vector<int32_t> members;  // sequences: ids of their steps
};

class TweenPool {
  public:
    static TweenPool& Get();

    /// A new record after all others, with a fresh id and cleared settings; returns its index.
    uint32_t Create(TweenKind kind, Ref<Object> target);
    /// The index of the running tween with this id, or −1.
    int64_t Find(int32_t id) const {
        if (id < 0) return -1;
        const IdSlot& slot = ids[static_cast<uint32_t>(id) & idMask];
        return slot.id == id ? static_cast<int64_t>(slot.index) : -1;
    }
    ColdRecord& Cold(const HotRecord& h) { return cold[h.coldIndex]; }
    int32_t Id(const HotRecord& h) const { return cold[h.coldIndex].id; }
    /// The update callback of the record at `index`.
    Callback& Update(uint32_t index) { return updates[index]; }

    /// Ends the record at `index` without any callback: its id stops running now, its storage goes later.
    void Kill(uint32_t index);
    /// Kill, and for a sequence also its steps.
    void Cancel(uint32_t index);
    /// Ends every record.
    void KillAll();
    /// Squeezes out the husks between updates. Does nothing while callbacks may run.
    void Compact();
    /// Points the record at a new target (unset: none).
    void SetTarget(HotRecord& h, Ref<Object> target);
    /// Gives the record an owner whose death ends it too (unset: none).
    void SetOwner(HotRecord& h, Ref<Object> owner);
    /// Sets the start delay still to wait (0 or less: none).
    void SetDelay(HotRecord& h, double seconds);
    /// True once the record's target or owner has been destroyed: it must end without callbacks.
    static bool Orphaned(const HotRecord& h) {
        return ((h.flags & kCheckTarget) && !Object::IsAlive(h.target)) ||
               ((h.flags & kCheckOwner) && !Object::IsAlive(h.owner));
    }

    /// One pass over the records in creation order: `step(index, record, update callback)` for each live
    /// record that existed when the pass began, husks squeezed out as it goes. Records made during the
    /// pass are kept, not stepped.
    template <class Step>
    void Sweep(Step&& step);

    /// Drops a callback or parameter that is being replaced. While callbacks may run it is kept until
    /// the outermost one has returned, since it may be the one running.
    void Retire(Callback&& old);
    void Retire(std::any&& old);

    /// Marks a span in which callbacks may run; leaving the outermost one drops what was retired.
    void EnterCallbacks() { ++busyDepth; }
    void LeaveCallbacks();
    bool InCallbacks() const { return busyDepth > 0; }

    int RunningCount() const { return running; }

    ChunkedArray<HotRecord> hot;
    float manualDelta = 0.0f;
    int lastUpdatedFrame = -1;

  private:
    struct IdSlot {
        int32_t id = -1;
        uint32_t index = 0;
    };

    int32_t NextId();
    void GrowIds();
    void Release(uint32_t index);
    void Place(uint32_t from, uint32_t to);

    // Ids come from a counter (so an ended tween's id is never handed out again) and sit in the table
    // at id mod its size; an id whose place is taken is skipped, so lookups never probe. The table
    // stays at most half full, and doubling it keeps every live id in a place of its own.
    std::vector<IdSlot> ids = std::vector<IdSlot>(256);
    uint32_t idMask = 255;
    int32_t nextId = 1;

    uint32_t size = 0;  // hot records in use, live ones and husks
    int running = 0;
    int husks = 0;
    int busyDepth = 0;

    ChunkedArray<Callback> updates;  // beside `hot`, index for index
    ChunkedArray<ColdRecord> cold;
    uint32_t coldUsed = 0;
    std::vector<uint32_t> freeCold;

    std::vector<Callback> retiredCallbacks;
    std::vector<std::any> retiredParams;
};

/// Keeps TweenPool::InCallbacks() true while it lives.
class CallbackSpan {
  public:
    CallbackSpan() { TweenPool::Get().EnterCallbacks(); }
    ~CallbackSpan() { TweenPool::Get().LeaveCallbacks(); }
    CallbackSpan(const CallbackSpan&) = delete;
    CallbackSpan& operator=(const CallbackSpan&) = delete;
};

inline bool IsTransformKind(TweenKind kind) {
    return kind >= TweenKind::Move && kind <= TweenKind::MoveBezierLocal;
}

template <class Step>
void TweenPool::Sweep(Step&& step) {
    constexpr uint32_t kChunkSize = ChunkedArray<HotRecord>::kChunkSize;
    const uint32_t end = size;
    uint32_t kept = 0;
    // A record that stays is moved down over the husks before it; a husk's callbacks can go now, as
    // no callback runs between steps.
    const auto keepOrRelease = [this, &kept](uint32_t index, const HotRecord& h) {
        if (h.flags & kDead) {
            Release(index);
            --husks;
            return;
        }
        if (kept != index) Place(index, kept);
        ++kept;
    };
    // The records that existed when the pass began are stepped, chunk by chunk.
    for (uint32_t base = 0; base < end; base += kChunkSize) {
        HotRecord* chunk = hot.Chunk(base / kChunkSize);
        Callback* updateChunk = updates.Chunk(base / kChunkSize);
        const uint32_t count = std::min(kChunkSize, end - base);
        for (uint32_t j = 0; j < count; ++j) {
            HotRecord& h = chunk[j];
            if (!(h.flags & kDead)) step(base + j, h, updateChunk[j]);
            keepOrRelease(base + j, h);
        }
    }
    // The ones callbacks made during the pass (`size` grew) are only squeezed down.
    for (uint32_t index = end; index < size; ++index)
        keepOrRelease(index, hot[index]);
    size = kept;
}

}  // namespace engine::detail
