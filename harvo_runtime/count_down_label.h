// CountDownLabel: steps a text label through a list of strings, one per second, and announces the
// end on the event bus.
//
// With n strings, string k shows at k seconds (from the first frame after the start); endEvent is
// raised, carrying UID, when the last string shows (at n - 1 s) and the label is cleared at n s. An
// empty list shows nothing and raises nothing. A label with a UID listens, from its creation, for
// startEvent whatever data it carries; a start during a countdown begins again from the first string.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/lean_event.h"
#include "core/tween_id.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/ui/text.h"

class CountDownLabel : public engine::Behaviour {
  public:
    /// Seconds each string stays up.
    static constexpr float kStepSeconds = 1.0f;

    /// Where the strings appear.
    engine::Ref<engine::Text> label;
    /// The strings, shown in order.
    std::vector<std::string> stringList;
    /// The label's name on the bus; empty means it does not listen for startEvent.
    std::string UID;
    LeanEvent startEvent = CountDownStart;
    /// Raised with UID as its data when the last string shows.
    LeanEvent endEvent = CountDownEnd;

    /// The next string to show.
    int32_t index = 0;
    /// The step timer, then the timer that clears the label.
    TweenID countDownTween;

    /// Starts the countdown from its first string (again, if one runs).
    void StartCountDown();

    void Awake() override;

  private:
    bool listenToEvent() const { return !UID.empty(); }
    void UpdatedText();
    void EndCountDown();
};
