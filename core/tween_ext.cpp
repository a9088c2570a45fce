/*
 * Wraps the engine's tween calls for game code and adds null checks that name the failing
 * operation. Timers and value tweens made for a component go through OwnerObject, which finds the
 * scene object, and Owned, which ties the callbacks to the component. Descriptor helpers check
 * their descriptor before changing it and return it for chaining. Bus calls go on to LeanEventBus,
 * with the raising component kept in currentSender while a dispatch runs. Relative moves read the
 * position once, when called, and tween to a fixed end point.
 */
#include "core/tween_ext.h"

#include <string>

#include "core/tween_manual_time.h"
#include "platform/base/errors.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_engine.h"
#include "platform/tween/tween_sequence.h"
#include "platform/tween/tweens.h"
#include "platform/ui/text.h"

using engine::TweenDescr;

namespace {

// Value tweens made here all last half a second until the caller says otherwise.
constexpr float kValueTweenSeconds = 0.5f;

// Turns a null pointer into an error naming the operation and the missing thing; any other pointer
// comes back as a reference.
template <class T>
T& Need(T* thing, const char* operation, const char* what) {
    if (thing == nullptr)
        throw engine::NullReferenceError(std::string("TweenExt.") + operation + ": the " + what +
                                         " is missing; pass the component or object that owns the tween");
    return *thing;
}

// Callers either chain on the returned descriptor or ignore it and use the call purely as a check.
TweenDescr Need(TweenDescr descr, const char* operation) {
    if (!descr)
        throw engine::NullReferenceError(
            std::string("TweenExt.") + operation +
            ": the tween descriptor is empty (the tween has ended or was never made)");
    return descr;
}

// Callers evaluate this while making the tween, so a null component throws before any tween exists
// and before Owned is reached.
engine::GameObject& OwnerObject(engine::Component* go, const char* operation) {
    return Need(go, operation, "owning component").gameObject();
}

// A tween made for a component: it lives on the component's scene object and calls back only
// while the component itself lives.
TweenDescr Owned(engine::Component* go, TweenDescr descr) {
    return descr.setOwner(go);
}

engine::Transform& TransformOf(engine::GameObject* go, const char* operation) {
    return Need(go, operation, "scene object").transform();
}

}  // namespace

// ---- Event bus ----

void TweenExt::Add(engine::Component* go, LeanEvent eventEnum, std::function<void()> callback) {
    // A fresh adapter per call: two registrations of the same method are two listeners.
    Add(go, eventEnum, BusCallback([callback = std::move(callback)](const BusEvent&) {
            // The adapter itself is never empty, so an empty callback still takes a bus slot and
            // does nothing when called.
            if (callback) callback();
        }));
}

// A callback made with BusCallback::Method and registered twice for one owner is stored once,
// which the overload above cannot offer.
void TweenExt::Add(engine::Component* go, LeanEvent eventEnum, BusCallback callback) {
    LeanEventBus::Add(Need(go, "Add", "owning component"), eventEnum, std::move(callback));
}

namespace {
engine::Ref<engine::Component> currentSender;

// Keeps the raiser for the length of one dispatch; nested dispatches restore the outer one.
class SenderScope {
  public:
    // The outer sender is saved in the initialiser list, before the body overwrites currentSender.
    explicit SenderScope(const engine::Component* go) : outer(currentSender) {
        currentSender = const_cast<engine::Component*>(go);
    }
    // Runs on an exception too, so a throwing listener leaves no stale sender. If a listener of
    // A's event makes B dispatch, the sender goes A, B, then A again.
    ~SenderScope() { currentSender = outer; }
    SenderScope(const SenderScope&) = delete;
    SenderScope& operator=(const SenderScope&) = delete;

  private:
    engine::Ref<engine::Component> outer;
};
}  // namespace

// The braces make an empty std::any, so listeners receive an event without data.
void TweenExt::dispatch(const engine::Component* go, LeanEvent eventEnum) {
    const SenderScope scope(go);
    LeanEventBus::Dispatch(eventEnum, {});
}

void TweenExt::dispatch(const engine::Component* go, LeanEvent eventEnum, std::any data) {
    const SenderScope scope(go);
    LeanEventBus::Dispatch(eventEnum, data);
}

// Null outside a dispatch and when the sender was passed as null. Listeners must read it during
// their call, because the scope restores the outer sender as soon as the dispatch ends.
engine::Component* TweenExt::dispatchSender() {
    return currentSender.Get();
}

// ---- Timed callbacks ----

TweenDescr TweenExt::After(engine::Component* go, float delayTime, std::function<void()> callback) {
    return Owned(go, engine::Tweens::DelayedCall(&OwnerObject(go, "After"), delayTime, std::move(callback)));
}

TweenDescr TweenExt::After(engine::Component* go, float delayTime,
                           std::function<void(const std::any&)> callback) {
    return Owned(go, engine::Tweens::DelayedCall(&OwnerObject(go, "After"), delayTime,
                                                 engine::TweenParamAction(std::move(callback))));
}

TweenDescr TweenExt::Every(engine::Component* go, float delayTime, std::function<void()> callback) {
    return Owned(
        go,
        engine::Tweens::DelayedCall(&OwnerObject(go, "Every"), delayTime, std::move(callback)).setRepeat(-1));
}

// ---- Value tweens ----

TweenDescr TweenExt::Tween(engine::Component* go, float from, float to) {
    return Owned(go, engine::Tweens::Value(&OwnerObject(go, "Tween"), from, to, kValueTweenSeconds));
}

// Here the vec2 is a pair of scalars: (2, 5) tweens a float from 2 to 5. Two vec2 arguments select
// the overload that tweens a point.
TweenDescr TweenExt::Tween(engine::Component* go, glm::vec2 range) {
    return Tween(go, range.x, range.y);
}

TweenDescr TweenExt::Tween(engine::Component* go, glm::vec4 from, glm::vec4 to) {
    return Owned(go, engine::Tweens::Color(&OwnerObject(go, "Tween"), from, to, kValueTweenSeconds));
}

TweenDescr TweenExt::Tween(engine::Component* go, glm::vec2 from, glm::vec2 to) {
    return Owned(go, engine::Tweens::Value(&OwnerObject(go, "Tween"), from, to, kValueTweenSeconds));
}

TweenDescr TweenExt::Tween(engine::Component* go, glm::vec3 from, glm::vec3 to) {
    return Owned(go, engine::Tweens::Value(&OwnerObject(go, "Tween"), from, to, kValueTweenSeconds));
}

// ---- Descriptor operations ----

TweenDescr TweenExt::setTweenId(TweenDescr descr, TweenID& tweenId) {
    // Checked before the cancel, so an empty descriptor throws and leaves the stored tween alone.
    Need(descr, "setTweenId");
    // The new tween exists already, so the animation is never left with no run at all.
    tweenId.Cancel();
    // The stored id is the caller's handle on the latest run; CoolDown, InputBuffer and TimeScale
    // rely on this swap to restart their timers.
    tweenId = descr.id();
    return descr;
}

engine::TweenSequence TweenExt::setTweenId(engine::TweenSequence seq, TweenID& tweenId) {
    if (!seq) throw engine::NullReferenceError("TweenExt.setTweenId: the tween sequence is empty");
    tweenId = seq.id();
    return seq;
}

// The start value has to be set before ApplyNow, which works on the descriptor as it then stands.
TweenDescr TweenExt::startFrom(TweenDescr descr, float from) {
    return Need(descr, "startFrom").setFrom(from).ApplyNow();
}

TweenDescr TweenExt::startFrom(TweenDescr descr, glm::vec4 fromColor) {
    return Need(descr, "startFrom").setFromColor(fromColor).ApplyNow();
}

TweenDescr TweenExt::startFrom(TweenDescr descr, glm::vec3 from) {
    return Need(descr, "startFrom").setFrom(from).ApplyNow();
}

// The alpha travels in y of the start vector: 0.25 becomes (0, 0.25, 0). Unlike startFrom, this
// does not call ApplyNow.
TweenDescr TweenExt::setFromAlpha(TweenDescr descr, float _alpha) {
    return Need(descr, "setFromAlpha").setFrom(glm::vec3(0.0f, _alpha, 0.0f));
}

TweenDescr TweenExt::setOnUpdateParmaSelf(TweenDescr ltdesc) {
    return Need(ltdesc, "setOnUpdateParmaSelf").setOnUpdateParam(ltdesc);
}

TweenDescr TweenExt::GoToRatio(TweenDescr descr, float ratioPassed) {
    return Need(descr, "GoToRatio").GoToRatio(ratioPassed);
}

TweenDescr TweenExt::AddRatio(TweenDescr descr, float ratioPassed) {
    Need(descr, "AddRatio");
    // The ratio is a share of the whole duration. With 0.2 s passed of 0.5 s, a ratio of 0.25
    // gives 0.2 + 0.125 = 0.325 s.
    const float passed = descr.passed() + descr.duration() * ratioPassed;
    // Both ends are excluded, and a jump outside is ignored, not clamped. In the same tween a
    // ratio of 0.75 gives 0.575 s, so nothing changes.
    if (passed > 0.0f && passed < descr.duration()) descr.setPassed(passed).ApplyNow();
    return descr;
}

TweenDescr TweenExt::setRange(TweenDescr descr, glm::vec2 range) {
    return Need(descr, "setRange").setFrom(range.x).setTo(glm::vec3(range.y, 0.0f, 0.0f));
}

TweenDescr TweenExt::UseStopMotion(TweenDescr descr) {
    Need(descr, "UseStopMotion");
    TweenManualTime::LazyInit();
    return descr.setUseManualTime(true);
}

// Both arguments are checked before setTarget, so a null object throws and the tween keeps its
// target.
TweenDescr TweenExt::bind(TweenDescr descr, engine::GameObject* go) {
    Need(descr, "bind");
    return descr.setTarget(&TransformOf(go, "bind"));
}

TweenDescr TweenExt::flip(TweenDescr descr) {
    return Need(descr, "flip").SwapFromTo();
}

// The event is raised with a null sender and no data; the parameter handed to the completion
// callback is ignored.
TweenDescr TweenExt::setOnComplete(TweenDescr descr, LeanEvent _event) {
    return Need(descr, "setOnComplete").setOnComplete(engine::TweenParamAction([_event](const std::any&) {
        dispatch(nullptr, _event);
    }));
}

// ---- Moves ----

TweenDescr TweenExt::MoveLocalByX(engine::GameObject* go, float offsetX, float time) {
    // The end point is fixed from the present position: at x = 2, an offset of 3 moves to 5. A
    // second call made at x = 3.5 would aim for 6.5.
    engine::Transform& t = TransformOf(go, "MoveLocalByX");
    return engine::Tweens::MoveLocalX(&t, t.localPosition().x + offsetX, time);
}

TweenDescr TweenExt::MoveLocalByY(engine::GameObject* go, float offsetY, float time) {
    engine::Transform& t = TransformOf(go, "MoveLocalByY");
    return engine::Tweens::MoveLocalY(&t, t.localPosition().y + offsetY, time);
}

TweenDescr TweenExt::MoveLocalByZ(engine::GameObject* go, float offsetZ, float time) {
    engine::Transform& t = TransformOf(go, "MoveLocalByZ");
    return engine::Tweens::MoveLocalZ(&t, t.localPosition().z + offsetZ, time);
}

TweenDescr TweenExt::MoveLocalBy(engine::GameObject* go, glm::vec3 offset, float time) {
    engine::Transform& t = TransformOf(go, "MoveLocalBy");
    return engine::Tweens::MoveLocal(&t, t.localPosition() + offset, time);
}

// From here on the moves read position() instead of localPosition(), so offsets follow the world
// axes and not the parent's.
TweenDescr TweenExt::MoveByX(engine::GameObject* go, float offsetX, float time) {
    engine::Transform& t = TransformOf(go, "MoveByX");
    return engine::Tweens::MoveX(&t, t.position().x + offsetX, time);
}

TweenDescr TweenExt::MoveByY(engine::GameObject* go, float offsetY, float time) {
    engine::Transform& t = TransformOf(go, "MoveByY");
    return engine::Tweens::MoveY(&t, t.position().y + offsetY, time);
}

TweenDescr TweenExt::MoveByZ(engine::GameObject* go, float offsetZ, float time) {
    engine::Transform& t = TransformOf(go, "MoveByZ");
    return engine::Tweens::MoveZ(&t, t.position().z + offsetZ, time);
}

TweenDescr TweenExt::MoveBy(engine::GameObject* go, glm::vec3 offset, float time) {
    engine::Transform& t = TransformOf(go, "MoveBy");
    return engine::Tweens::Move(&t, t.position() + offset, time);
}

TweenDescr TweenExt::textAlpha(engine::GameObject* go, float to, float time) {
    engine::GameObject& object = Need(go, "textAlpha", "scene object");
    engine::Text* label = object.GetComponent<engine::Text>();
    if (label == nullptr)
        throw engine::NullReferenceError("TweenExt.textAlpha: '" + object.name +
                                         "' has no Text component; add one or tween another object");
    // The callback holds a Ref and tests it on each update, because the Text may be destroyed
    // while its object and the tween live on.
    engine::Ref<engine::Text> text(label);
    // Writes alpha alone, so changes made to the other colour channels during the tween are kept.
    return engine::Tweens::Value(&object, label->color.a, to, time).setOnUpdate([text](float alpha) {
        if (text) text->color.a = alpha;
    });
}
