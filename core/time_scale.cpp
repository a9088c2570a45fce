/*
 * Turns two independent pause flags into the engine's time scale. The pause methods change a flag
 * and then call CalculateTime, which writes 0 or 1. Tween writes the scale directly and leaves the
 * flags alone, so the next pause change replaces its value.
 */
#include "core/time_scale.h"

#include "core/tween_ext.h"
#include "platform/base/process_reset.h"
#include "platform/time/time.h"
#include "platform/tween/tween_engine.h"
#include "platform/tween/tweens.h"

bool TimeScale::mainLoopPause = false;
bool TimeScale::framePause = false;
TweenID TimeScale::framePauseId;

void TimeScale::CalculateTime() {
    engine::Time::SetTimeScale(framePause || mainLoopPause ? 0.0f : 1.0f);
}

void TimeScale::Pause() {
    mainLoopPause = true;
    CalculateTime();
}

void TimeScale::Recover() {
    mainLoopPause = false;
    CalculateTime();
}

void TimeScale::FramePause(int frame) {
    framePause = true;
    CalculateTime();
    // With a 0.02 s physics step, 3 frames give 0.06 s.
    const float seconds = engine::Time::fixedUnscaledDeltaTime() * static_cast<float>(frame);
    // Owned by no component: the lift must survive scene loads and run while time stands still.
    const engine::TweenDescr lift =
        engine::Tweens::DelayedCall(engine::TweenEngine::SharedOwner(), seconds, [] {
            // If Pause is still in force, the scale stays 0 after this.
            FramePauseRecover();
        }).setIgnoreTimeScale(true);
    // Cancels the lift of an earlier call, which would otherwise end this pause too soon.
    TweenExt::setTweenId(lift, framePauseId);
}

void TimeScale::FramePauseRecover() {
    framePause = false;
    CalculateTime();
}

void TimeScale::ResetTimeScale() {
    framePause = false;
    mainLoopPause = false;
    CalculateTime();
}

engine::TweenDescr TimeScale::Tween(float to) {
    return Tween(engine::Time::timeScale(), to);
}

engine::TweenDescr TimeScale::Tween(float from, float to) {
    return engine::Tweens::Value(engine::TweenEngine::SharedOwner(), from, to, 1.0f)
        .setOnUpdate([](float value) { engine::Time::SetTimeScale(value); });
}

namespace {
// The next run starts unpaused, however the last one ended.
[[maybe_unused]] const bool kResetsPause = engine::AddProcessReset("pause", [] {
    TimeScale::mainLoopPause = false;
    TimeScale::framePause = false;
});
}  // namespace
