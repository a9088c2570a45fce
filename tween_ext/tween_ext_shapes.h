// TweenExtShape: one-call tweens of a vector shape's properties.
//
// Each operation starts a value tween owned by the shape's scene object (it ends silently with it),
// lasting 0.5 s, and returns its descriptor at once, so the caller chains duration, ease, delay,
// callbacks and TweenExt::setTweenId onto it. Every update writes the tweened value into the one
// property the operation names.
//
// Argument forms: a float or colour `to` runs from the property's value read now to `to`; a range
// pair runs from range.x to range.y without reading the property; disc angles also take `from` and
// `to`. Disc angles are tweened in degrees and stored in radians. A missing shape throws
// engine::NullReferenceError.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/tween/tween_descr.h"

namespace engine {
class Shape;
class Line;
class Disc;
class Rectangle;
class Sphere;
class Torus;
class Cone;
}  // namespace engine

class TweenExtShape {
  public:
    TweenExtShape() = delete;

    /// Any shape's colour.
    static engine::TweenDescr TweenColor(engine::Shape* shape, glm::vec4 to);

    // ---- Line ----
    static engine::TweenDescr TweenThick(engine::Line* line, float to);
    static engine::TweenDescr TweenThick(engine::Line* line, glm::vec2 range);

    // ---- Disc ----
    static engine::TweenDescr TweenDashOffset(engine::Disc* disc, float to);
    static engine::TweenDescr TweenRadius(engine::Disc* disc, float to);
    static engine::TweenDescr TweenRadius(engine::Disc* disc, glm::vec2 range);
    static engine::TweenDescr TweenThick(engine::Disc* disc, float to);
    static engine::TweenDescr TweenThick(engine::Disc* disc, glm::vec2 range);
    /// Degrees; from the current start angle converted to degrees.
    static engine::TweenDescr TweenAngleStart(engine::Disc* disc, float to);
    static engine::TweenDescr TweenAngleStart(engine::Disc* disc, glm::vec2 range);
    static engine::TweenDescr TweenAngleStart(engine::Disc* disc, float from, float to);
    static engine::TweenDescr TweenAngleEnd(engine::Disc* disc, float to);
    static engine::TweenDescr TweenAngleEnd(engine::Disc* disc, glm::vec2 range);
    static engine::TweenDescr TweenAngleEnd(engine::Disc* disc, float from, float to);

    // ---- Rectangle ----
    static engine::TweenDescr TweenFillStart(engine::Rectangle* rect, glm::vec4 to);
    static engine::TweenDescr TweenFillEnd(engine::Rectangle* rect, glm::vec4 to);
    static engine::TweenDescr TweenThick(engine::Rectangle* rect, float to);
    static engine::TweenDescr TweenThick(engine::Rectangle* rect, glm::vec2 range);
    /// The corner radius.
    static engine::TweenDescr TweenRadius(engine::Rectangle* rect, float to);
    static engine::TweenDescr TweenRadius(engine::Rectangle* rect, glm::vec2 range);
    static engine::TweenDescr TweenWidth(engine::Rectangle* rect, float to);
    static engine::TweenDescr TweenWidth(engine::Rectangle* rect, glm::vec2 range);
    static engine::TweenDescr TweenHeight(engine::Rectangle* rect, float to);
    static engine::TweenDescr TweenHeight(engine::Rectangle* rect, glm::vec2 range);

    // ---- Sphere, torus, cone ----
    static engine::TweenDescr TweenRadius(engine::Sphere* sphere, float to);
    static engine::TweenDescr TweenRadius(engine::Sphere* sphere, glm::vec2 range);
    static engine::TweenDescr TweenThick(engine::Torus* torus, float to);
    static engine::TweenDescr TweenThick(engine::Torus* torus, glm::vec2 range);
    static engine::TweenDescr TweenRadius(engine::Torus* torus, float to);
    static engine::TweenDescr TweenRadius(engine::Torus* torus, glm::vec2 range);
    static engine::TweenDescr TweenRadius(engine::Cone* cone, float to);
    static engine::TweenDescr TweenRadius(engine::Cone* cone, glm::vec2 range);
    static engine::TweenDescr TweenLength(engine::Cone* cone, float to);
    static engine::TweenDescr TweenLength(engine::Cone* cone, glm::vec2 range);
};
