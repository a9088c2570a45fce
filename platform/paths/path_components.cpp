/*
 * Makes the end-of-path choices and the path component known to the content loader under the names
 * content uses for them.
 */
#include "platform/paths/path_components.h"

#include "platform/content/component_registry.h"
#include "platform/paths/path_creator.h"
#include "platform/paths/vertex_path.h"

namespace engine {

// The anchors, control length and global angle are properties because their setters drop the
// sampled path and notify listeners, which a plain field write would not do. The two sampling
// limits are fields, read when the path is next sampled.
void RegisterPathComponents() {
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
}

}  // namespace engine
