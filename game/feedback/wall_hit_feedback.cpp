/*
 * Subscribes to LevelFail on waking and answers it with a hit-stop and a shake, each switched by
 * its own field.
 */
#include "game/feedback/wall_hit_feedback.h"

#include "core/time_scale.h"
#include "core/tween_ext.h"
#include "game/feedback/screen_shake.h"

void WallHitFeedback::Awake() {
    TweenExt::Add(this, LevelFail, &WallHitFeedback::OnWallHit);
}

void WallHitFeedback::OnWallHit() {
    if (hitStopSteps > 0) TimeScale::FramePause(hitStopSteps);
    if (shake) ScreenShake::HeavyShake();
}
