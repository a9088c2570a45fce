// PathFollower: moves its object along a path at a constant speed, from the first frame on.
//
// Disabling pauses it where it is; while enabled it hears of path changes and carries on from
// the point of the new path nearest to the object.
#pragma once

#include "platform/paths/path_creator.h"
#include "platform/paths/vertex_path.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

class PathFollower : public engine::Behaviour {
  public:
    /// The path followed (authored).
    engine::Ref<engine::PathCreator> pathCreator;
    /// World units per second (authored).
    float speed = 5.0f;
    /// Also turn the object with the path (authored).
    bool updateRotation = false;
    /// Distance along the path; keeps growing past the end (the end rule decides the place).
    float distanceTravelled = 0.0f;
    /// What happens past the end (authored).
    engine::EndOfPathInstruction endOfPath = engine::EndOfPathInstruction::Stop;

    /// Resumes following.
    void Move() { SetEnabled(true); }
    /// Pauses following; the distance is kept.
    void Stop() { SetEnabled(false); }
    void Reset() { distanceTravelled = 0.0f; }
    /// Carries on from the path's point nearest to the object.
    void OnPathChanged();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    engine::Ref<engine::PathCreator> listenedTo;
    int listenHandle = 0;
};
