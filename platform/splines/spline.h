// Spline: a chain of nodes joined by cubic curves, the guide a mesh is extruded along.
//
// Each node has a position, a direction point (the control point after it; the one before it is
// its mirror) and an up vector, all in the object's own space. Curves join consecutive nodes;
// they follow the nodes only after RefreshCurves, so a caller may edit many nodes and refresh
// once.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/scene/component.h"

namespace engine {

struct SplineNode {
    glm::vec3 position{0.0f};
    /// The control point after the node.
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
};

/// The cubic curve between two nodes.
struct SplineCurve {
    SplineNode n1;
    SplineNode n2;

    /// Point at `t` (0..1): from n1's position, through n1's direction point and the mirror of
    /// n2's, to n2's position.
    glm::vec3 GetLocation(float t) const;
    /// The up vector at `t`, blended from the two nodes'.
    glm::vec3 GetUp(float t) const;
};

class Spline : public Behaviour {
  public:
    /// The nodes, first to last (authored). Code may edit the list directly.
    std::vector<SplineNode> nodes{SplineNode{{0, 0, 0}, {0, 0, 1}}, SplineNode{{0, 0, 2}, {0, 0, 3}}};

    /// The curves as of the last RefreshCurves: one fewer than the nodes then (none for one node).
    const std::vector<SplineCurve>& curves() const { return joined; }

    void Awake() override { RefreshCurves(); }

    void AddNode(const SplineNode& node) { nodes.push_back(node); }
    /// Removes node `index`; throws OutOfRangeError outside 0..nodes.size()-1.
    void RemoveNode(int index);
    /// Rebuilds the curves from the nodes.
    void RefreshCurves();
    /// Incremented by each RefreshCurves, so meshes built along the spline can tell they are stale.
    int curvesVersion() const { return version; }

  private:
    std::vector<SplineCurve> joined;
    int version = 0;
};

}  // namespace engine
