/*
 * Hides a star by scaling its picture to zero and brings it back with a spin and a growth that run
 * side by side for the same time.
 */
#include "game/gui/star_ui.h"

#include "core/tween_ext.h"
#include "harvo_runtime/game_util.h"
#include "platform/tween/tweens.h"

namespace OrvikGUI {

namespace {
constexpr float kPopSeconds = 0.4f;
}

void StarUI::Hide() {
    starCore->SetLocalScale(glm::vec3(0.0f));
}

void StarUI::DelayShow() {
    Hide();
    TweenExt::After(this, showDelay, &StarUI::Show);
}

void StarUI::Show() {
    engine::Transform& core = *starCore;
    GameUtil::SpinZ(core, 1.0f).setTime(kPopSeconds);
    engine::Tweens::Scale(&core, glm::vec3(1.0f), kPopSeconds);
}

// Only the scale is set here, so a DelayShow timer started earlier keeps running.
void StarUI::Start() {
    Hide();
}

}  // namespace OrvikGUI
