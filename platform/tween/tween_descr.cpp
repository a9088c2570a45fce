/*
 * Turns calls on a handle into reads and writes of the tween's records in the shared TweenPool.
 * The handle carries only an id, so each call looks the tween up again, and a chain of setters
 * throws at the first link that finds the tween gone. Settings are split between a hot record,
 * found by index, and a cold record reached through it. Loop setters normalise their counts before
 * storing them, and replaced callbacks and parameters are passed to the pool's Retire. ApplyNow is
 * the path that evaluates a tween outside the regular update.
 */
#include "platform/tween/tween_descr.h"

#include <stdexcept>
#include <utility>

#include "platform/base/errors.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween_engine.h"
#include "platform/tween/tween_pool.h"
#include "platform/tween/tween_runner.h"

namespace engine {

using detail::ColdRecord;
using detail::HotRecord;
using detail::TweenPool;

namespace {

// Finds the tween's place in the pool or throws. Both a handle that was never set and one whose
// tween has ended fail the lookup; the sign of the id only selects the message.
uint32_t LiveIndex(int32_t id) {
    const int64_t index = TweenPool::Get().Find(id);
    if (index < 0)
        throw NullReferenceError(
            id < 0 ? "this tween descriptor was never set; keep the one a tween factory returns"
                   : "tween " + std::to_string(id) +
                         " has completed or been cancelled; test the descriptor before using it");
    return static_cast<uint32_t>(index);
}

HotRecord& Live(int32_t id) {
    return TweenPool::Get().hot[LiveIndex(id)];
}

ColdRecord& LiveCold(int32_t id) {
    return TweenPool::Get().Cold(Live(id));
}

// Negative counts mean endless; 0 and 1 both mean a single period.
int32_t Periods(int periods) {
    // Folds all negative counts into -1, the single endless marker: -5 becomes -1, 0 becomes 1 and
    // 3 stays 3.
    return periods < 0 ? -1 : periods <= 1 ? 1 : periods;
}

// A repeating timer exists to call back on every period, so it does without being asked.
void NoteLoops(HotRecord& h) {
    // Only raises the flag and never lowers it, so a timer that should repeat without calling back
    // each period needs setOnCompleteOnRepeat(false) after the loop setter, not before it.
    if (h.kind == TweenKind::Callback && h.loopsLeft != 1) h.flags |= detail::kCompleteOnRepeat;
}

// A tween has one update slot for all callback forms, so setting any form replaces whichever was
// there. The type of Fn picks the variant's alternative, which records the arguments the callback
// expects; an empty function leaves the slot with no callback.
template <class Fn>
void SetUpdate(int32_t id, Fn&& fn) {
    TweenPool& pool = TweenPool::Get();
    detail::Callback& update = pool.Update(LiveIndex(id));
    // Moved out first, because emplacing over it would destroy the old callable on the spot, even
    // when that callable is the one making this call.
    pool.Retire(std::move(update));
    if (fn)
        update.template emplace<std::decay_t<Fn>>(std::forward<Fn>(fn));
    else
        update = std::monostate{};
}

// Replaces a start or completion callback, retiring the old one for the same reason as SetUpdate.
// An empty slot has nothing to retire, and an empty fn clears the slot.
template <class Fn>
void SetAction(Fn& slot, Fn&& fn) {
    if (slot) TweenPool::Get().Retire(detail::Callback(std::in_place_type<Fn>, std::move(slot)));
    slot = std::move(fn);
}

// The old object is moved out before the slot is overwritten, since callbacks receive their
// parameter by reference and may set a new one while they run.
void SetParam(std::any& slot, std::any&& param) {
    TweenPool::Get().Retire(std::move(slot));
    slot = std::move(param);
}

}  // namespace

// Asks the engine instead of using LiveIndex, which would throw for the very handles this has to
// report as empty.
TweenDescr::operator bool() const {
    return TweenEngine::IsTweening(tweenId);
}

TweenKind TweenDescr::kind() const {
    return Live(tweenId).kind;
}
float TweenDescr::duration() const {
    return Live(tweenId).duration;
}
float TweenDescr::delay() const {
    return static_cast<float>(LiveCold(tweenId).delay);
}
float TweenDescr::passed() const {
    return Live(tweenId).passed;
}
glm::vec3 TweenDescr::from() const {
    return Live(tweenId).from;
}
glm::vec3 TweenDescr::to() const {
    return Live(tweenId).to;
}
glm::vec4 TweenDescr::fromColor() const {
    return LiveCold(tweenId).startColor;
}
glm::vec4 TweenDescr::toColor() const {
    return LiveCold(tweenId).endColor;
}
LoopKind TweenDescr::loopKind() const {
    return Live(tweenId).loopKind();
}
int TweenDescr::loopCount() const {
    return Live(tweenId).loopsLeft;
}
int TweenDescr::direction() const {
    return Live(tweenId).direction();
}
Ease TweenDescr::ease() const {
    return Live(tweenId).ease;
}
float TweenDescr::overshoot() const {
    return LiveCold(tweenId).overshoot;
}
float TweenDescr::period() const {
    return LiveCold(tweenId).period;
}
Ref<Object> TweenDescr::target() const {
    return LiveCold(tweenId).target;
}
Ref<Object> TweenDescr::owner() const {
    return LiveCold(tweenId).owner;
}
TimeMode TweenDescr::timeMode() const {
    return Live(tweenId).timeMode();
}
bool TweenDescr::onCompleteOnRepeat() const {
    return Live(tweenId).flags & detail::kCompleteOnRepeat;
}
const std::any& TweenDescr::onUpdateParam() const {
    return LiveCold(tweenId).updateParam;
}
const std::any& TweenDescr::onCompleteParam() const {
    return LiveCold(tweenId).completeParam;
}

TweenDescr TweenDescr::setTime(float seconds) const {
    Live(tweenId).SetDuration(seconds);
    return *this;
}
TweenDescr TweenDescr::setDelay(float seconds) const {
    TweenPool::Get().SetDelay(Live(tweenId), seconds);
    return *this;
}
TweenDescr TweenDescr::setEase(Ease ease) const {
    Live(tweenId).ease = ease;
    return *this;
}
TweenDescr TweenDescr::setOvershoot(float overshoot) const {
    LiveCold(tweenId).overshoot = overshoot;
    return *this;
}
TweenDescr TweenDescr::setPeriod(float period) const {
    LiveCold(tweenId).period = period;
    return *this;
}

TweenDescr TweenDescr::setLoopOnce() const {
    HotRecord& h = Live(tweenId);
    h.SetLoopKind(LoopKind::Once);
    h.loopsLeft = 1;
    return *this;
}
TweenDescr TweenDescr::setLoopClamp(int periods) const {
    HotRecord& h = Live(tweenId);
    h.SetLoopKind(LoopKind::Clamp);
    h.loopsLeft = Periods(periods);
    NoteLoops(h);
    return *this;
}
TweenDescr TweenDescr::setRepeat(int periods) const {
    HotRecord& h = Live(tweenId);
    // An existing ping-pong stays one, and the count is then in half-swings: setRepeat(3) on a
    // fresh ping-pong goes there, back and there again, ending at to.
    if (h.loopKind() != LoopKind::PingPong) h.SetLoopKind(LoopKind::Clamp);
    h.loopsLeft = Periods(periods);
    NoteLoops(h);
    return *this;
}
TweenDescr TweenDescr::setLoopPingPong(int loops) const {
    HotRecord& h = Live(tweenId);
    h.SetLoopKind(LoopKind::PingPong);
    // Stored in half-swings, two per loop: 3 loops become 6, so the tween finishes where it began.
    h.loopsLeft = loops <= 0 ? -1 : 2 * loops;
    NoteLoops(h);
    return *this;
}
TweenDescr TweenDescr::setOnCompleteOnRepeat(bool onEveryPeriod) const {
    HotRecord& h = Live(tweenId);
    h.flags = onEveryPeriod ? (h.flags | detail::kCompleteOnRepeat) : (h.flags & ~detail::kCompleteOnRepeat);
    return *this;
}

TweenDescr TweenDescr::setTimeMode(TimeMode mode) const {
    Live(tweenId).SetTimeMode(mode);
    return *this;
}
// This and setUseManualTime write the same single mode, so the last call wins:
// setUseManualTime(false) after setIgnoreTimeScale(true) leaves the tween on scaled time.
TweenDescr TweenDescr::setIgnoreTimeScale(bool ignore) const {
    return setTimeMode(ignore ? TimeMode::Unscaled : TimeMode::Scaled);
}
TweenDescr TweenDescr::setUseManualTime(bool manual) const {
    return setTimeMode(manual ? TimeMode::Manual : TimeMode::Scaled);
}

TweenDescr TweenDescr::setOnStart(TweenAction onStart) const {
    SetAction(LiveCold(tweenId).onStart, std::move(onStart));
    return *this;
}
TweenDescr TweenDescr::setOnUpdate(TweenAction onUpdate) const {
    SetUpdate(tweenId, std::move(onUpdate));
    return *this;
}
TweenDescr TweenDescr::setOnUpdate(TweenValueAction<float> onUpdate) const {
    SetUpdate(tweenId, std::move(onUpdate));
    return *this;
}
TweenDescr TweenDescr::setOnUpdate(TweenValueParamAction<float> onUpdate) const {
    SetUpdate(tweenId, std::move(onUpdate));
    return *this;
}
TweenDescr TweenDescr::setOnUpdateVector2(TweenValueAction<glm::vec2> onUpdate) const {
    SetUpdate(tweenId, std::move(onUpdate));
    return *this;
}
TweenDescr TweenDescr::setOnUpdateVector2(TweenValueParamAction<glm::vec2> onUpdate) const {
    SetUpdate(tweenId, std::move(onUpdate));
    return *this;
}
TweenDescr TweenDescr::setOnUpdateVector3(TweenValueAction<glm::vec3> onUpdate) const {
    SetUpdate(tweenId, std::move(onUpdate));
    return *this;
}
TweenDescr TweenDescr::setOnUpdateVector3(TweenValueParamAction<glm::vec3> onUpdate) const {
    SetUpdate(tweenId, std::move(onUpdate));
    return *this;
}
TweenDescr TweenDescr::setOnUpdateColor(TweenValueAction<glm::vec4> onUpdate) const {
    SetUpdate(tweenId, std::move(onUpdate));
    return *this;
}
TweenDescr TweenDescr::setOnUpdateColor(TweenValueParamAction<glm::vec4> onUpdate) const {
    SetUpdate(tweenId, std::move(onUpdate));
    return *this;
}
TweenDescr TweenDescr::setOnUpdateParam(std::any param) const {
    SetParam(LiveCold(tweenId).updateParam, std::move(param));
    return *this;
}
TweenDescr TweenDescr::setOnComplete(TweenAction onComplete) const {
    SetAction(LiveCold(tweenId).onComplete, std::move(onComplete));
    return *this;
}
// Unlike the update forms, the two completion forms have separate slots, so setting one doesn't
// remove the other.
TweenDescr TweenDescr::setOnComplete(TweenParamAction onComplete) const {
    SetAction(LiveCold(tweenId).onCompleteWithParam, std::move(onComplete));
    return *this;
}
TweenDescr TweenDescr::setOnCompleteParam(std::any param) const {
    SetParam(LiveCold(tweenId).completeParam, std::move(param));
    return *this;
}

TweenDescr TweenDescr::setFrom(float from) const {
    HotRecord& h = Live(tweenId);
    // Only x changes; y and z keep what they held.
    h.from.x = from;
    // Marks the start value as given, so that the pose read at the start doesn't replace it.
    h.flags |= detail::kFromSet;
    return *this;
}
TweenDescr TweenDescr::setFrom(glm::vec2 from) const {
    HotRecord& h = Live(tweenId);
    h.from.x = from.x;
    h.from.y = from.y;
    h.flags |= detail::kFromSet;
    return *this;
}
TweenDescr TweenDescr::setFrom(glm::vec3 from) const {
    HotRecord& h = Live(tweenId);
    h.from = from;
    h.flags |= detail::kFromSet;
    return *this;
}
TweenDescr TweenDescr::setFromColor(glm::vec4 color) const {
    HotRecord& h = Live(tweenId);
    TweenPool::Get().Cold(h).startColor = color;
    // The colour itself lives in the cold record, while x is the blend position, 0 here and 1 in
    // setToColor, and y the alpha. Fading alpha from 1 to 0.25 gives from (0, 1, 0) and to (1,
    // 0.25, 0).
    h.from = glm::vec3(0.0f, color.a, 0.0f);
    h.flags |= detail::kFromSet;
    return *this;
}
TweenDescr TweenDescr::setTo(float to) const {
    Live(tweenId).to.x = to;
    return *this;
}
TweenDescr TweenDescr::setTo(glm::vec2 to) const {
    HotRecord& h = Live(tweenId);
    h.to.x = to.x;
    h.to.y = to.y;
    return *this;
}
TweenDescr TweenDescr::setTo(glm::vec3 to) const {
    Live(tweenId).to = to;
    return *this;
}
TweenDescr TweenDescr::setToColor(glm::vec4 color) const {
    HotRecord& h = Live(tweenId);
    TweenPool::Get().Cold(h).endColor = color;
    h.to = glm::vec3(1.0f, color.a, 0.0f);
    return *this;
}
TweenDescr TweenDescr::setTarget(Ref<Object> target) const {
    HotRecord& h = Live(tweenId);
    // Tells a destroyed object from a reference that was never set; the latter is allowed for
    // tweens that animate no transform. All checks come before the pool is touched, so a throw
    // leaves the old target in place.
    if (target.IsSet() && !target)
        throw NullReferenceError("setTarget: the new target has been destroyed; test the reference first");
    if (detail::IsTransformKind(h.kind)) {
        if (!target) throw NullReferenceError("setTarget: a transform tween needs a Transform to animate");
        if (target.As<Transform>().Get() == nullptr)
            throw std::invalid_argument("setTarget: a transform tween can only target a Transform, not " +
                                        target->DebugName());
    }
    TweenPool::Get().SetTarget(h, std::move(target));
    return *this;
}
TweenDescr TweenDescr::setOwner(Ref<Object> owner) const {
    HotRecord& h = Live(tweenId);
    if (owner.IsSet() && !owner)
        throw NullReferenceError("setOwner: the new owner has been destroyed; test the reference first");
    TweenPool::Get().SetOwner(h, std::move(owner));
    return *this;
}
TweenDescr TweenDescr::setPassed(float seconds) const {
    Live(tweenId).passed = seconds;
    return *this;
}

TweenDescr TweenDescr::ApplyNow() const {
    const uint32_t index = LiveIndex(tweenId);
    HotRecord& h = TweenPool::Get().hot[index];
    // An orphaned tween can still be found by its id, so it gets past LiveIndex and has to be
    // turned away here, before anything is written.
    if (TweenPool::Orphaned(h)) return *this;
    // Lives until the return, so it covers the update callback that Apply runs.
    detail::CallbackSpan span;
    // A tween that hasn't had its first update may not have read its start pose yet, and Apply
    // needs it.
    if (!(h.flags & detail::kCaptured)) detail::CaptureStart(h);
    detail::Apply(index);
    return *this;
}
TweenDescr TweenDescr::GoToRatio(float ratio) const {
    HotRecord& h = Live(tweenId);
    // The ratio is of time, before easing: with a duration of 2, a ratio of 0.5 sets passed to 1,
    // where an InQuad tween is a quarter of the way. The ratio isn't clamped here.
    h.passed = static_cast<float>(static_cast<double>(h.duration) * ratio);
    return ApplyNow();
}
TweenDescr TweenDescr::SwapFromTo() const {
    HotRecord& h = Live(tweenId);
    // Without this, a transform tween that hasn't started would swap an unread start value into
    // to.
    if (!(h.flags & detail::kCaptured)) detail::CaptureStart(h);
    std::swap(h.from, h.to);
    // Keeps a later capture from overwriting the swapped start: a move from 1 to 5 now runs from 5
    // to 1, wherever the object stands.
    h.flags |= detail::kFromSet;
    return *this;
}
void TweenDescr::Cancel() const {
    TweenEngine::Cancel(tweenId);
}

}  // namespace engine
