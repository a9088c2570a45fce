/*
 * Gives content names to a node's members and a spline's node list; the joined curves are not
 * registered, since Awake builds them from the nodes.
 */
#include "platform/splines/spline_components.h"

#include "platform/content/component_registry.h"
#include "platform/splines/spline.h"

namespace engine {

void RegisterSplineComponents() {
    ComponentRegistry::RegisterStruct<SplineNode>("SplineNode")
        .Field("position", &SplineNode::position)
        .Field("direction", &SplineNode::direction)
        .Field("up", &SplineNode::up);
    ComponentRegistry::Register<Spline>("Spline").Field("nodes", &Spline::nodes);
}

}  // namespace engine
