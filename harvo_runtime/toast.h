// Toast: a message strip that slides down from above, shows queued one-line messages one after
// another and slides away again.
//
// The first message of a burst slides in with the panel at once; each further one replaces the
// label at the next 0.5 s tick (one per tick), and the panel leaves 1.6 s after the last message
// was put on the label. The queue is a ring of 15 slots: with more than 15 unread, the newest
// overwrite the oldest unread slots. A message still waiting when the hide timer runs out keeps
// the panel up until the next tick shows it.
//
// On a canvas the hidden panel rises further than its height when it must to be out of sight: far
// enough that it, and an outline drawn just outside it, clear the screen's top edge, so a strip
// resting below a phone's notch still hides above it. While it rests it looks again each frame,
// as the screen's size or insets may change.
//
// One per scene, reached through Toast::Show: a newer toast replaces (destroys) the older component.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/tween_id.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

class Toast : public engine::Behaviour {
  public:
    /// Slots in the message ring.
    static constexpr int kSlots = 15;
    /// Seconds of the slide-in (ease-out-elastic) and of the slide-out (ease-in-back).
    static constexpr float kShowSeconds = 0.5f;
    static constexpr float kHideSeconds = 0.2f;
    /// Seconds a message is held after it was put on the label, when no other follows.
    static constexpr float kHoldSeconds = 1.6f;
    /// Seconds between two messages of a burst.
    static constexpr float kNextSeconds = 0.5f;

    static engine::Ref<Toast> instance;

    /// Shows the message.
    engine::Ref<engine::Text> label;
    /// The strip that slides; its local position when the toast starts is where it rests.
    engine::Ref<engine::RectTransform> panel;

    /// The panel's resting local position, read when the toast starts.
    glm::vec3 visiblePos{0.0f};
    /// How far above visiblePos the hidden panel sits (local units): 60 until the start step reads
    /// the panel's height; on a canvas, more when that height would leave it on the screen.
    float moveOffset = 60.0f;
    /// The message ring (kSlots slots, made when the toast is created).
    std::vector<std::string> stringArray;
    /// Slot of the newest message; -1 when empty.
    int32_t strWritePointer = -1;
    /// Slot of the message on the label; -1 when none.
    int32_t strReadPointer = -1;
    /// Messages queued but not yet put on the label.
    uint32_t remainCount = 0;

    TweenID showTween;
    TweenID hideTween;
    /// The hide timer, restarted with each message put on the label.
    TweenID delayTween;
    /// The 0.5 s tick that takes the next message; runs for the rest of the toast's life once started.
    TweenID showNextTween;

    /// Queues `_str` on the scene's toast; dropped when there is none.
    static void Show(const std::string& _str);
    /// Queues `_str` on this toast.
    void _Show(const std::string& _str);
    /// Queues the local time as "hh:mm:ss" (12-hour clock), to try the strip out.
    void Test();

    /// visiblePos + (0, moveOffset, 0).
    glm::vec3 invisiblePos() const;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    /// The panel's height, or on a canvas the rise (local units) that takes it out of sight if larger.
    float HiddenOffset() const;
    /// Puts a resting panel out of sight again after the screen changed.
    void KeepOutOfSight();
    void AddString(const std::string& _str);
    void ShowNext();
    void MoveIn();
    void MoveOut();
};
