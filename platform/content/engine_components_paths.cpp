// The path component, the spline and the on-screen joystick, registered with the content loader.
#include "platform/content/component_registry.h"
#include "platform/content/engine_components.h"
#include "platform/joystick/joystick.h"
#include "platform/paths/path_creator.h"
#include "platform/paths/vertex_path.h"
#include "platform/splines/spline.h"

namespace engine::detail {

// Tells the content loader which names in content stand for the path, spline and joystick types,
// and which members each name reaches. Plain members are bound by address with Field, while the
// path's anchors, control length and normals angle go through a getter and setter pair, so loading
// them runs the component's own setters. The end-of-path enum and the spline node are not
// components; their codecs look them up by type when a value is read and fail if the type was
// never registered.
void RegisterPathComponents() {
    // Content must spell these names exactly: the enum codec compares whole strings, so "Loop" is
    // accepted and "loop" is rejected.
    ComponentRegistry::RegisterEnum<EndOfPathInstruction>("EndOfPathInstruction",
                                                          {{"Loop", EndOfPathInstruction::Loop},
                                                           {"Reverse", EndOfPathInstruction::Reverse},
                                                           {"Stop", EndOfPathInstruction::Stop}});
    // A path is authored as its anchors; the controls follow them automatically.
    ComponentRegistry::Register<PathCreator>("PathCreator")
        .Field("vertexPathMaxAngleError", &PathCreator::vertexPathMaxAngleError)
        .Field("vertexPathMinVertexSpacing", &PathCreator::vertexPathMinVertexSpacing)
        .Property("anchors", &PathCreator::anchors, &PathCreator::SetAnchors)
        .Property("autoControlLength", &PathCreator::autoControlLength, &PathCreator::SetAutoControlLength)
        .Property("globalNormalsAngle", &PathCreator::globalNormalsAngle,
                  &PathCreator::SetGlobalNormalsAngle);
    ComponentRegistry::RegisterStruct<SplineNode>("SplineNode")
        .Field("position", &SplineNode::position)
        .Field("direction", &SplineNode::direction)
        .Field("up", &SplineNode::up);
    ComponentRegistry::Register<Spline>("Spline").Field("nodes", &Spline::nodes);
    ComponentRegistry::Register<Joystick>("Joystick")
        .Field("handleRange", &Joystick::handleRange)
        .Field("deadZone", &Joystick::deadZone);
}

}  // namespace engine::detail
