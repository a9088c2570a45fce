/*
 * Drives a panel's scale and the alpha of its graphics from one tween that runs from 0 to 1.
 * OnEnable records the resting look, sets the starting pose and starts the tween, which calls
 * Apply at each step. The recorded values stay the reference for later enables.
 */
#include "game/gui/panel_reveal.h"

#include <algorithm>

#include "core/tween_ext.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/tween/ease.h"
#include "platform/ui/graphic.h"

namespace OrvikGUI {

void PanelReveal::OnEnable() {
    // The panel's own look is measured once, while nothing of the reveal has touched it.
    if (!measured) {
        measured = true;
        size = transform().localScale();
        if (fade)
            for (engine::Graphic* graphic : gameObject().GetComponentsInChildren<engine::Graphic>(true))
                graphics.push_back({graphic, graphic->color.a});
    }
    // The starting pose is set by hand because the tween waits for its delay first; without this
    // the panel would stand at full size until then.
    Apply(0.0f);
    TweenExt::setTweenId(TweenExt::Tween(this, 0.0f, 1.0f)
                             .setTime(duration)
                             .setDelay(delay)
                             .setEase(engine::Ease::OutBack)
                             .setIgnoreTimeScale(true)
                             .setOnUpdate(TweenExt::Bound(this, &PanelReveal::Apply)),
                         revealTween);
}

// OutBack carries t past 1, which the scale follows and the alpha must not. With fromScale 0.5 and
// t 1.1 the scale is 0.5 + 0.5 * 1.1 = 1.05 of the full size, while the fraction stays at 1.
void PanelReveal::Apply(float t) {
    transform().SetLocalScale(size * (fromScale + (1.0f - fromScale) * t));
    const float fraction = std::clamp(t, 0.0f, 1.0f);
    for (const Faded& faded : graphics)
        if (faded.graphic) faded.graphic->color.a = faded.alpha * fraction;
}

}  // namespace OrvikGUI
