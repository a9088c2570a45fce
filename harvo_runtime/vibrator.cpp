#include "harvo_runtime/vibrator.h"

#include <algorithm>

#include "core/tween_ext.h"
#include "platform/base/log.h"
#include "platform/scene/game_object.h"

namespace {
// The authoring range of shakeInterval: a zero beat would end each shake before it moved.
constexpr float kMinInterval = 0.00001f;
constexpr float kMaxInterval = 1.0f;
}  // namespace

float Vibrator::interval() const {
    return std::clamp(shakeInterval, kMinInterval, kMaxInterval);
}

float Vibrator::newDelay() {
    const float delay = interval() * static_cast<float>(idx) / static_cast<float>(axisCount);
    ++idx;
    return delay;
}

void Vibrator::Shake() {
    Cancel();
    idx = 0;
    axisCount = (_x ? 1 : 0) + (_y ? 1 : 0) + (_z ? 1 : 0);
    // Nothing to shake, so no beat to time a completion by. (A repeat count below 1 would otherwise
    // mean a single beat, or an endless shake for a negative one.)
    if (axisCount == 0 || repeatTimes < 1) return;

    using Move = engine::TweenDescr (*)(engine::GameObject*, float, float);
    const struct {
        bool on;
        Move move;
        TweenID* handle;
    } axes[] = {{_x, &TweenExt::MoveLocalByX, &shakeTweenX},
                {_y, &TweenExt::MoveLocalByY, &shakeTweenY},
                {_z, &TweenExt::MoveLocalByZ, &shakeTweenZ}};
    for (const auto& axis : axes) {
        if (!axis.on) continue;
        TweenExt::setTweenId(axis.move(&gameObject(), shakeAmount, interval())
                                 .setIgnoreTimeScale(ignoreTimescale)
                                 .setRepeat(repeatTimes)
                                 .setEase(engine::Ease::Shake)
                                 .setDelay(newDelay()),
                             *axis.handle);
    }
    TweenExt::setTweenId(TweenExt::After(this, interval() * static_cast<float>(repeatTimes) + newDelay(),
                                         &Vibrator::CompleteCallback)
                             .setIgnoreTimeScale(ignoreTimescale),
                         callbackTween);
}

void Vibrator::Cancel() {
    shakeTweenX.SkipToEnd();
    shakeTweenY.SkipToEnd();
    shakeTweenZ.SkipToEnd();
    callbackTween.Cancel();
}

void Vibrator::CompleteCallback() {
    engine::LogInfo("CompleteCallback");
}
