/*
 * Advances a distance each frame and places the object there, while a listener held between enable
 * and disable re-bases that distance when the path changes.
 */
#include "harvo_runtime/path_follower.h"

#include "core/tween_ext.h"

#include "platform/scene/transform.h"
#include "platform/time/time.h"

void PathFollower::OnPathChanged() {
    if (!pathCreator) return;
    distanceTravelled = pathCreator->path().GetClosestDistanceAlongPath(transform().position());
}

void PathFollower::OnEnable() {
    if (!pathCreator) return;
    // Remembers the creator that was subscribed to, since pathCreator can be reassigned while
    // enabled and OnDisable must hand the handle back to the same one.
    listenedTo = pathCreator;
    listenHandle = pathCreator->AddPathUpdatedListener(TweenExt::Bound(this, &PathFollower::OnPathChanged));
}

void PathFollower::OnDisable() {
    if (engine::PathCreator* creator = listenedTo.Get()) creator->RemovePathUpdatedListener(listenHandle);
    listenedTo = nullptr;
    listenHandle = 0;
}

void PathFollower::Update() {
    if (!pathCreator) return;
    const engine::VertexPath& path = pathCreator->path();
    distanceTravelled += speed * engine::Time::deltaTime();
    transform().SetPosition(path.GetPointAtDistance(distanceTravelled, endOfPath));
    if (updateRotation) transform().SetRotation(path.GetRotationAtDistance(distanceTravelled, endOfPath));
}
