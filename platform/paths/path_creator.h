// PathCreator: the component that holds a scene object's Bezier path and its sampled vertex path.
//
// The Bezier path is in the object's own space; path() samples it into world space and samples
// again only after the Bezier path was replaced or TriggerPathUpdate was called, or once the
// object has moved. Listeners of the path-updated notification hear of every replacement and
// every TriggerPathUpdate.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/paths/bezier_path.h"
#include "platform/paths/vertex_path.h"
#include "platform/scene/component.h"

namespace engine {

class PathCreator : public Behaviour {
  public:
    /// Degrees the curve may turn between two vertices of the sampled path.
    float vertexPathMaxAngleError = 0.3f;
    /// Least spacing of the sampled path's vertices, world units.
    float vertexPathMinVertexSpacing = 0.0f;

    const BezierPath& bezierPath() const { return bezier; }
    /// Replaces the Bezier path and notifies the listeners.
    void SetBezierPath(BezierPath value);
    /// Changes the Bezier path in place through `edit`, then notifies the listeners.
    void EditBezierPath(const std::function<void(BezierPath&)>& edit);

    /// The sampled path in world space; valid until the next change of path or pose.
    const VertexPath& path() const;

    /// Notifies the listeners (after an edit made some other way); the next path() samples anew.
    void TriggerPathUpdate();
    /// Adds a listener of path updates; returns its handle for RemovePathUpdatedListener.
    int AddPathUpdatedListener(std::function<void()> listener);
    /// Removing an unknown or removed handle is harmless.
    void RemovePathUpdatedListener(int handle);

    // Content's form of the path: the anchors (controls placed automatically) and the path's
    // settings.
    std::vector<glm::vec3> anchors() const { return bezier.Anchors(); }
    void SetAnchors(std::vector<glm::vec3> value);
    float autoControlLength() const { return bezier.autoControlLength(); }
    void SetAutoControlLength(float value);
    float globalNormalsAngle() const { return bezier.globalNormalsAngle; }
    void SetGlobalNormalsAngle(float value);

  private:
    BezierPath bezier;
    mutable std::optional<VertexPath> sampled;
    mutable uint64_t sampledAtVersion = 0;
    std::vector<std::pair<int, std::function<void()>>> listeners;
    int nextHandle = 1;
};

}  // namespace engine
