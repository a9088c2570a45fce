/*
 * Runs a damped chase on an endless tween that serves only as a per-frame clock. The setters that
 * shape the motion go through Restart, which replaces the tween, and Follow then moves the object
 * until it arrives or the target is gone. followVelocity carries the damping from one frame to the
 * next.
 */
#include "harvo_runtime/approacher.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/tween_ext.h"
#include "platform/time/time.h"
#include "platform/tween/smoothing.h"

Approacher& Approacher::MoveTo(engine::Transform& _target, float _smoothTime, float _stopTreshold) {
    target = &_target;
    smoothTime = _smoothTime;
    stopTreshold = _stopTreshold;
    Restart();
    return *this;
}

Approacher& Approacher::SetStartRatio(float _ratio) {
    startRatio = _ratio;
    Restart();
    return *this;
}

Approacher& Approacher::SetDelay(float _delay) {
    startDelay = _delay;
    Restart();
    return *this;
}

Approacher& Approacher::SetOnComplete(std::function<void()> _callBack) {
    callback = std::move(_callBack);
    return *this;
}

void Approacher::CancelTween() {
    followTween.Cancel();
}

// With startRatio 0.5, a goal 8 units away is 4 away after one restart and 2 after another,
// because each jump takes its share of what remains. Chained setters therefore add up their jumps.
void Approacher::Restart() {
    followTween.Cancel();
    followVelocity = glm::vec3(0.0f);
    if (engine::Transform* goal = target.Get()) {
        engine::Transform& self = transform();
        const glm::vec3 p = self.position();
        self.SetPosition(p + (goal->position() - p) * std::clamp(startRatio, 0.0f, 1.0f));
    }
    // The follow has no end of its own: an endless one-second value tween whose updates drive it.
    TweenExt::setTweenId(TweenExt::Tween(this, 0.0f, 1.0f)
                             .setTime(1.0f)
                             .setRepeat(-1)
                             .setDelay(startDelay)
                             .setOnUpdate(TweenExt::Bound(this, &Approacher::Follow)),
                         followTween);
}

void Approacher::Follow() {
    engine::Transform* goal = target.Get();
    if (goal == nullptr) {
        // Nothing left to chase (never given, or destroyed): stop without claiming an arrival.
        followTween.Cancel();
        return;
    }
    engine::Transform& self = transform();
    const glm::vec3 goalPosition = goal->position();
    self.SetPosition(engine::SmoothDamp(self.position(), goalPosition, followVelocity, smoothTime,
                                        engine::kNoSpeedLimit, engine::Time::deltaTime()));
    // The distance is measured after this frame's move. The tween is cancelled before the callback
    // runs, so a callback that calls MoveTo starts a new chase that is not cancelled here.
    if (glm::distance(self.position(), goalPosition) <= stopTreshold) {
        followTween.Cancel();
        if (callback) callback();
    }
}
