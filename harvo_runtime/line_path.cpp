/*
 * Turns a list of way points into a drawn line and a Bezier path, and tweens passedTime from 0 to
 * 1, from which the current position, direction and rotation are read.
 */
#include "harvo_runtime/line_path.h"

#include "core/tween_ext.h"
#include "platform/paths/bezier_path.h"
#include "platform/scene/game_object.h"

void LinePath::Clear() {
    wayPoints.clear();
    // The renderer and creator keep their last points; the line is just switched off.
    SetVisual(false);
}

void LinePath::SetVisual(bool state) {
    lineRenderer->gameObject().SetActive(state);
}

void LinePath::UpdatePath() {
    // One point makes no segment, so line, path and visibility stay as they were.
    if (wayPoints.size() <= 1) return;
    lineRenderer->SetPositions(wayPoints);
    engine::BezierPath built(wayPoints);
    built.SetAutoControlLength(0.0f);
    creator->SetBezierPath(std::move(built));
    SetVisual(true);
}

engine::TweenDescr LinePath::MoveAlongPath() {
    engine::TweenDescr descr =
        TweenExt::Tween(this, 0.0f, 1.0f).setOnUpdate(TweenExt::Bound(this, [](LinePath& line, float value) {
            line.passedTime = value;
        }));
    return TweenExt::setTweenId(descr, moveTween);
}

glm::vec3 LinePath::currentPos() const {
    return path().GetPointAtTime(passedTime, kEnd);
}

glm::vec3 LinePath::currentDiretion() const {
    return path().GetDirection(passedTime, kEnd);
}

glm::quat LinePath::currentRotation() const {
    return path().GetRotation(passedTime, kEnd);
}
