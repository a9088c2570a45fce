/*
 * Sweeps the inherited texture offset with a single tween, on call or from a repeating timer; no
 * completion is set, so nothing hides the object afterwards.
 */
#include "harvo_runtime/shiny_shell.h"

#include "core/tween_ext.h"
#include "platform/scene/game_object.h"
#include "platform/tween/ease.h"

void ShinyShell::Start() {
    if (autoShine) TweenExt::Every(this, shineDelay, &ShinyShell::Shine);
}

void ShinyShell::Shine() {
    gameObject().SetActive(true);
    TweenExt::Tween(this, offsetStart, offsetEnd)
        .setEase(engine::Ease::InOutSine)
        .setTime(duration)
        .setOnUpdate(TweenExt::Bound(this, &ShinyShell::SetTexOffset));
}
