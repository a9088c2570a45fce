#include "harvo_runtime/toast.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <functional>

#include <glm/geometric.hpp>

#include "core/tween_ext.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas.h"

engine::Ref<Toast> Toast::instance;

namespace {

int NextSlot(int32_t pointer) {
    return pointer < Toast::kSlots - 1 ? pointer + 1 : 0;
}

}  // namespace

void Toast::Awake() {
    if (instance && instance.Get() != this) engine::Destroy(*instance);
    instance = this;
    stringArray.assign(kSlots, std::string());
}

void Toast::Start() {
    visiblePos = panel->transform().localPosition();
    panel->transform().SetLocalPosition(invisiblePos());
    panel->gameObject().SetActive(true);
    moveOffset = panel->size().y;
    strWritePointer = -1;
    strReadPointer = -1;
    KeepOutOfSight();
}

void Toast::LateUpdate() {
    // Late, so a safe area or canvas that moved the panel's parent this frame is already seen.
    if (panel && strReadPointer < 0 && hideTween.isNotTweening() && showTween.isNotTweening())
        KeepOutOfSight();
}

float Toast::HiddenOffset() const {
    const float height = panel->size().y;
    const engine::Canvas* canvas = engine::Canvas::Of(*panel);
    const engine::Transform* parent = panel->transform().parent();
    // Screen pixels per local unit of the panel's position.
    const float unit = parent != nullptr ? std::abs(parent->lossyScale().y) : 1.0f;
    if (canvas == nullptr || unit <= 0.0f) return height;
    const engine::Rect now = panel->ScreenRect();
    const float restBottom = now.min.y - (panel->transform().localPosition().y - visiblePos.y) * unit;
    // Half the height more keeps an outline or soft edge drawn just outside the rectangle hidden too.
    const float clear = canvas->screenSize().y + now.size().y * 0.5f;
    return std::max(height, (clear - restBottom) / unit);
}

void Toast::KeepOutOfSight() {
    // Off a canvas there is no screen edge to clear: the height is the whole rise.
    if (engine::Canvas::Of(*panel) == nullptr) return;
    const float offset = HiddenOffset();
    engine::Transform& strip = panel->transform();
    // Tiny differences are rounding; moving for them would mark the transform each frame.
    if (std::abs(offset - moveOffset) < 0.01f && glm::distance(strip.localPosition(), invisiblePos()) < 0.01f)
        return;
    moveOffset = offset;
    strip.SetLocalPosition(invisiblePos());
}

void Toast::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

glm::vec3 Toast::invisiblePos() const {
    return visiblePos + glm::vec3(0.0f, moveOffset, 0.0f);
}

void Toast::Show(const std::string& _str) {
    if (Toast* toast = instance.Get()) toast->_Show(_str);
}

void Toast::_Show(const std::string& _str) {
    AddString(_str);
    if (delayTween.isNotTweening()) {
        // Only a hidden (or leaving) panel slides in: one kept up for a late message is on screen.
        if (strReadPointer < 0) MoveIn();
        ShowNext();
    }
    if (showNextTween.isNotTweening())
        TweenExt::setTweenId(TweenExt::Every(this, kNextSeconds, &Toast::ShowNext), showNextTween);
}

void Toast::Test() {
    const std::time_t now = std::time(nullptr);
    char text[16] = {};
    std::strftime(text, sizeof text, "%I:%M:%S", std::localtime(&now));
    _Show(text);
}

void Toast::AddString(const std::string& _str) {
    ++remainCount;
    strWritePointer = NextSlot(strWritePointer);
    stringArray[strWritePointer] = _str;
}

void Toast::ShowNext() {
    if (remainCount == 0) return;
    --remainCount;
    strReadPointer = NextSlot(strReadPointer);
    label->text = stringArray[strReadPointer];
    TweenExt::setTweenId(TweenExt::After(this, kHoldSeconds, &Toast::MoveOut), delayTween);
}

void Toast::MoveIn() {
    // A slide-out still running would fight the slide-in over the panel's position.
    hideTween.Cancel();
    engine::Transform& strip = panel->transform();
    strip.SetLocalPosition(invisiblePos());
    TweenExt::setTweenId(
        engine::Tweens::MoveLocal(&strip, visiblePos, kShowSeconds).setEase(engine::Ease::OutElastic),
        showTween);
}

void Toast::MoveOut() {
    // A message queued just before the timer ran out is still waiting for its tick: leaving now
    // would drop it (and reset the ring under it), so the panel stays until it has been shown.
    if (remainCount > 0) return;
    strWritePointer = -1;
    strReadPointer = -1;
    showTween.Cancel();
    engine::Transform& strip = panel->transform();
    strip.SetLocalPosition(visiblePos);
    if (engine::Canvas::Of(*panel) != nullptr) moveOffset = HiddenOffset();
    TweenExt::setTweenId(
        engine::Tweens::MoveLocal(&strip, invisiblePos(), kHideSeconds).setEase(engine::Ease::InBack),
        hideTween);
}
