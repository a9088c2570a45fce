/*
 * Keeps a queue of timed points, appended at the back and expired from the front. The oldest
 * therefore comes first, and expiry can stop at the first point still young enough.
 */
#include "platform/trails/trail_renderer.h"

#include <algorithm>
#include <string>

#include "platform/base/errors.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace engine {

glm::vec3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount())
        throw OutOfRangeError("trail point " + std::to_string(index) + " of " +
                              std::to_string(positionCount()));
    return trail[static_cast<size_t>(index)].position;
}

void TrailRenderer::LateUpdate() {
    const float now = Time::time();
    while (!trail.empty() && now - trail.front().time >= time)
        trail.pop_front();
    if (!emitting) return;
    const glm::vec3 here = transform().position();
    // Measures from the newest recorded point, not from last frame's position, so slow movement
    // adds up until it reaches the spacing.
    if (trail.empty() || glm::distance(trail.back().position, here) >= minVertexDistance)
        trail.push_back(TrailPoint{here, now});
}

Bounds TrailRenderer::bounds() const {
    if (trail.empty()) return Renderer::bounds();
    // Starts on a real point so that the world origin isn't drawn into the box.
    Bounds box{trail.front().position, glm::vec3(0.0f)};
    for (const TrailPoint& p : trail)
        box.Encapsulate(p.position);
    box.Expand(std::max(style.startWidth, style.endWidth));
    return box;
}

}  // namespace engine
