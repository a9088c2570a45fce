/*
 * Steps through the strings with one repeating timer, then reuses the same tween id for a last
 * timer that clears the label. index is the shared state: UpdatedText advances it and hands over
 * to EndCountDown at the end of the list.
 */
#include "harvo_runtime/count_down_label.h"

#include <string>

#include "core/tween_ext.h"

void CountDownLabel::Awake() {
    if (listenToEvent()) TweenExt::Add(this, startEvent, &CountDownLabel::StartCountDown);
}

void CountDownLabel::StartCountDown() {
    index = 0;
    // The start callback shows the first string at once; each period's end shows the next.
    TweenExt::setTweenId(TweenExt::After(this, kStepSeconds, &CountDownLabel::UpdatedText)
                             .setOnStart(TweenExt::Bound(this, &CountDownLabel::UpdatedText))
                             .setRepeat(static_cast<int>(stringList.size())),
                         countDownTween);
}

void CountDownLabel::UpdatedText() {
    const auto count = static_cast<int32_t>(stringList.size());
    // An empty list stops here, when the start callback arrives with index 0 and count 0.
    if (index >= count) return;
    label->text = stringList[index];
    ++index;
    if (index == count) EndCountDown();
}

void CountDownLabel::EndCountDown() {
    // The timer holds its own reference to the text and checks it when it fires, as the text may
    // be destroyed within that second.
    const engine::Ref<engine::Text> shown = label;
    TweenExt::setTweenId(TweenExt::After(this, kStepSeconds,
                                         [shown] {
                                             if (engine::Text* text = shown.Get()) text->text.clear();
                                         }),
                         countDownTween);
    TweenExt::dispatch(this, endEvent, std::string(UID));
}
