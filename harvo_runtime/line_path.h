// LinePath: way points collected at run time, drawn as a line and turned into a path with a
// 0-to-1 progress tween along it.
//
// The path is built with straight stretches between the way points (no control-point bulge).
// Position, direction and rotation are read at the progress under the stop rule, so progress
// outside 0..1 holds at the ends.
#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/tween_id.h"
#include "platform/paths/path_creator.h"
#include "platform/paths/vertex_path.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/trails/line_renderer.h"
#include "platform/tween/tween_descr.h"

class LinePath : public engine::Behaviour {
  public:
    /// Draws the way points; its scene object is the visual switched on and off (authored).
    engine::Ref<engine::LineRenderer> lineRenderer;
    /// Receives the path built from the way points (authored).
    engine::Ref<engine::PathCreator> creator;

    void AddPos(glm::vec3 pos) { wayPoints.push_back(pos); }
    /// Empties the way points and hides the visual.
    void Clear();
    /// Switches the line renderer's scene object on or off.
    void SetVisual(bool state);
    /// With two way points or more: the line through them, the path through them, the visual shown.
    void UpdatePath();
    /// Starts a 0-to-1 progress tween (0.5 s unless the caller sets another time), cancelling the
    /// previous one.
    engine::TweenDescr MoveAlongPath();
    void CancelMovement() { moveTween.Cancel(); }

    /// The path component's sampled path.
    const engine::VertexPath& path() const { return creator->path(); }
    int pointCount() const { return static_cast<int>(wayPoints.size()); }
    /// Point, direction and rotation at the current progress.
    glm::vec3 currentPos() const;
    glm::vec3 currentDiretion() const;
    glm::quat currentRotation() const;

  private:
    /// The path library's stop rule, by number.
    static constexpr int EndStop = 2;
    static constexpr engine::EndOfPathInstruction kEnd = static_cast<engine::EndOfPathInstruction>(EndStop);

    std::vector<glm::vec3> wayPoints;
    TweenID moveTween;
    float passedTime = 0.0f;
};
