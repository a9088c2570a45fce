// TrailRenderer: a ribbon left behind a moving object (the knife's shock wave).
//
// Each frame, in LateUpdate (after Update and the tweens have moved the object), while
// `emitting`, the object's world position is recorded as a new point if there is no point yet
// or it lies at least `minVertexDistance` from the newest one. Every point lives `time` seconds
// of scaled game time from when it was recorded and then goes, emitting or not, so a trail
// that stops emitting shrinks away from its tail. The ribbon runs from the newest point (the
// style's start) to the oldest (its end) and is drawn with slot 0's material (see Renderer);
// while emitting, the renderer carries its head on to the object's current position, which
// may be up to `minVertexDistance` past the newest point.
// Points are kept and expire only while the component is enabled on an active object.
#pragma once

#include <deque>

#include <glm/glm.hpp>

#include "platform/render/renderer.h"
#include "platform/trails/line_style.h"

namespace engine {

struct TrailPoint {
    /// World position.
    glm::vec3 position{0.0f};
    /// Time::time() when it was recorded.
    float time = 0.0f;
};

class TrailRenderer : public Renderer {
  public:
    /// Seconds a point lives.
    float time = 5.0f;
    /// World units the object must move from the newest point before the next is recorded.
    float minVertexDistance = 0.1f;
    LineStyle style;
    /// Records new points while set; existing points expire either way.
    bool emitting = true;

    /// Removes every point at once.
    void Clear() { trail.clear(); }
    int positionCount() const { return static_cast<int>(trail.size()); }
    /// World position of point `index`, oldest first; throws OutOfRangeError outside 0..count-1.
    glm::vec3 GetPosition(int index) const;
    /// The recorded points, oldest first.
    const std::deque<TrailPoint>& points() const { return trail; }

    /// The box around the points, grown by the widest width; a zero box at the object without points.
    Bounds bounds() const override;

    void LateUpdate() override;

  private:
    std::deque<TrailPoint> trail;
};

}  // namespace engine
