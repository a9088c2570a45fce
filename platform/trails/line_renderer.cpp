/*
 * Keeps a line's positions behind index checks and derives its world-space points and box from
 * them. WorldPositions is where useWorldSpace is decided; bounds builds on its result, so the box
 * of a local-space line follows the object's transform.
 */
#include "platform/trails/line_renderer.h"

#include <algorithm>
#include <string>

#include "platform/base/errors.h"
#include "platform/scene/transform.h"

namespace engine {

namespace {
void CheckIndex(int index, size_t count) {
    if (index < 0 || static_cast<size_t>(index) >= count)
        throw OutOfRangeError("line position " + std::to_string(index) + " of " + std::to_string(count));
}
}  // namespace

void LineRenderer::SetPositionCount(int count) {
    // A negative count must be raised to 0 before the cast, which would otherwise turn it into a
    // huge size.
    positions.resize(static_cast<size_t>(std::max(count, 0)), glm::vec3(0.0f));
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    CheckIndex(index, positions.size());
    return positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, glm::vec3 position) {
    CheckIndex(index, positions.size());
    positions[static_cast<size_t>(index)] = position;
}

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<glm::vec3> world;
    world.reserve(positions.size());
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    // The fourth component is 1 so that the matrix's translation applies to the points.
    for (glm::vec3 p : positions)
        world.push_back(glm::vec3(toWorld * glm::vec4(p, 1.0f)));
    return world;
}

Bounds LineRenderer::bounds() const {
    // With no positions there are no points to build a box from, so the base class answers.
    if (positions.empty()) return Renderer::bounds();
    Bounds box = Bounds::FromPoints(WorldPositions());
    // Width runs linearly between the two ends, so the larger end is the widest anywhere.
    box.Expand(std::max(style.startWidth, style.endWidth));
    return box;
}

}  // namespace engine
