/*
 * Looks the stored id up in the tweening library on each call; no method here writes the id, so a
 * handle can outlast its tween.
 */
#include "core/tween_id.h"

#include "core/tween_ext.h"
#include "platform/tween/tween_engine.h"

bool TweenID::isTweening() const {
    return unwrapped() != NULL_TWEEN_ID && engine::TweenEngine::IsTweening(unwrapped());
}

engine::TweenDescr TweenID::tween() const {
    if (unwrapped() == NULL_TWEEN_ID) return {};
    return engine::TweenEngine::Descr(unwrapped());
}

void TweenID::Cancel() const {
    engine::TweenEngine::Cancel(unwrapped());
}

engine::TweenDescr TweenID::UpdateRatio(float ratioPassed) const {
    const engine::TweenDescr descr = tween();
    if (!descr) return {};
    return TweenExt::GoToRatio(descr, ratioPassed);
}

void TweenID::SkipToEnd() const {
    if (!isTweening()) return;
    const engine::TweenDescr descr = tween();
    // A back-and-forth run finishes where it began, so its elapsed time goes to 0; any other 0.5 s
    // tween goes to 0.5, its end value.
    if (descr.loopKind() == engine::LoopKind::PingPong) {
        TweenExt::GoToRatio(descr, 0.0f);
    } else {
        descr.setPassed(descr.duration()).ApplyNow();
    }
    // The apply may have run an update callback that already ended the tween; cancel by id.
    engine::TweenEngine::Cancel(descr.id());
}
