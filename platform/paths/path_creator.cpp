/*
 * Owns the editable curve and hands out a world-space polyline that is sampled only when asked
 * for. Every setter ends in TriggerPathUpdate, which drops the cached polyline before it calls the
 * listeners, so a listener that calls path() already gets the new curve.
 */
#include "platform/paths/path_creator.h"

#include <algorithm>

#include "platform/scene/transform.h"

namespace engine {

void PathCreator::SetBezierPath(BezierPath value) {
    bezier = std::move(value);
    TriggerPathUpdate();
}

void PathCreator::EditBezierPath(const std::function<void(BezierPath&)>& edit) {
    edit(bezier);
    TriggerPathUpdate();
}

const VertexPath& PathCreator::path() const {
    const uint64_t version = transform().worldVersion();
    // The polyline is in world space, so a new pose version makes it stale just as an edit does.
    if (!sampled || sampledAtVersion != version) {
        sampled.emplace(bezier, transform().localToWorldMatrix(), vertexPathMaxAngleError,
                        vertexPathMinVertexSpacing);
        sampledAtVersion = version;
    }
    return *sampled;
}

void PathCreator::TriggerPathUpdate() {
    sampled.reset();
    // A listener may add or remove listeners; run the ones present now.
    const auto current = listeners;
    // Looking each handle up in the live list skips a listener that an earlier one has just
    // removed; one added during the run waits for the next update.
    for (const auto& [handle, listener] : current)
        if (std::any_of(listeners.begin(), listeners.end(),
                        [h = handle](const auto& l) { return l.first == h; }))
            listener();
}

int PathCreator::AddPathUpdatedListener(std::function<void()> listener) {
    listeners.emplace_back(nextHandle, std::move(listener));
    // Handles count up from 1 and are not reused after removal, which leaves 0 free to mean no
    // listener, as PathSceneTool does.
    return nextHandle++;
}

void PathCreator::RemovePathUpdatedListener(int handle) {
    std::erase_if(listeners, [handle](const auto& l) { return l.first == handle; });
}

void PathCreator::SetAnchors(std::vector<glm::vec3> value) {
    // Only the control length and global angle carry over; the rebuilt path is in automatic mode
    // with its per-anchor angles at 0.
    BezierPath rebuilt(value);
    rebuilt.SetAutoControlLength(bezier.autoControlLength());
    rebuilt.globalNormalsAngle = bezier.globalNormalsAngle;
    SetBezierPath(std::move(rebuilt));
}

void PathCreator::SetAutoControlLength(float value) {
    EditBezierPath([value](BezierPath& b) { b.SetAutoControlLength(value); });
}

void PathCreator::SetGlobalNormalsAngle(float value) {
    EditBezierPath([value](BezierPath& b) { b.globalNormalsAngle = value; });
}

}  // namespace engine
