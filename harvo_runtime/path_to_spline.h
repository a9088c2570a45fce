// PathToSpline: copies the anchors of a Bezier path into the nodes of the spline on its own
// object, so a mesh extruded along the spline follows the same curve.
//
// Rebuilds whenever its path changes (see PathSceneTool). Each node gets the anchor as its
// position, the control point after it as its direction point (for the last anchor, the mirror
// of the one before it) and an up vector turned by the anchor's normal angle about local z.
#pragma once

#include <glm/vec3.hpp>

#include "platform/paths/path_scene_tool.h"

class PathToSpline : public engine::PathSceneTool {
  public:
    /// (cos a, sin a, 0) for `angDegree` = a in degrees.
    static glm::vec3 AngToDir(float angDegree);

    void PathUpdated() override;
};
