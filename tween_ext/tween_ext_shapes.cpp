/*
 * Builds float and colour tweens whose update callbacks store the value straight into a field of a
 * shape. The public methods only pick the field, the operation name and the argument form; the
 * templates in the unnamed namespace do the work. Control goes through Need first, then to
 * FloatTween or ColorTween, which start the tween on the shape and attach the callback. Disc
 * angles take their own route through Angle, because the tweened unit differs from the stored one.
 * No state is shared between calls, so tweens of different fields on one shape do not disturb each
 * other.
 */
#include "tween_ext/tween_ext_shapes.h"

#include <string>

#include "core/tween_ext.h"
#include "platform/base/errors.h"
#include "platform/scene/object.h"
#include "platform/shapes/shapes.h"

namespace {

using engine::TweenDescr;

// Runs before any tween is created, so a call with a null shape throws and leaves nothing running.
// The operation name goes into the message, which then reads, for example,
// TweenExtShape.TweenRadius followed by the explanation.
template <class S>
S& Need(S* shape, const char* operation) {
    if (shape == nullptr)
        throw engine::NullReferenceError(std::string("TweenExtShape.") + operation +
                                         ": the shape is missing; pass the shape to animate");
    return *shape;
}

// A float tween from `from` to `to` whose every update writes `write(shape, value)`. The closure
// holds the shape weakly: a shape destroyed before its object is simply no longer written.
template <class S, class Write>
TweenDescr FloatTween(S& shape, float from, float to, Write write) {
    const engine::Ref<S> held(&shape);
    return TweenExt::Tween(&shape, from, to).setOnUpdate([held, write](float value) {
        if (held) write(*held, value);
    });
}

// The four-component counterpart of FloatTween. The whole vector is written at each update, alpha
// included, so a change made elsewhere to one channel of the same colour lasts only until the next
// update.
template <class S, class Write>
TweenDescr ColorTween(S& shape, glm::vec4 from, glm::vec4 to, Write write) {
    const engine::Ref<S> held(&shape);
    return TweenExt::Tween(&shape, from, to).setOnUpdateColor([held, write](glm::vec4 value) {
        if (held) write(*held, value);
    });
}

// The end-value and range forms of one float member.
template <class S, float S::*Member>
TweenDescr To(S* shape, float to, const char* operation) {
    // The field is read once, here, so a later change to it does not move the start of the tween.
    // A radius of 2 with a target of 5 becomes FloatTween(target, 2, 5). Member is a template
    // argument, so the lambda knows which field to write without capturing anything.
    S& target = Need(shape, operation);
    return FloatTween(target, target.*Member, to, [](S& s, float v) { s.*Member = v; });
}

// Checks the shape but never reads the field. Nothing is written at the call itself either: the
// field keeps its old value until an update delivers one from the range.
template <class S, float S::*Member>
TweenDescr Range(S* shape, glm::vec2 range, const char* operation) {
    S& target = Need(shape, operation);
    return FloatTween(target, range.x, range.y, [](S& s, float v) { s.*Member = v; });
}

// Disc angles: tweened in degrees, stored in radians.
template <float engine::Disc::*Member>
TweenDescr Angle(engine::Disc& disc, float fromDegrees, float toDegrees) {
    // Only the value being stored is converted, so both ends must arrive in degrees; an update at
    // 180 stores about 3.1416.
    return FloatTween(disc, fromDegrees, toDegrees,
                      [](engine::Disc& d, float degrees) { d.*Member = degrees * engine::Disc::kDegToRad; });
}

}  // namespace

using engine::Cone;
using engine::Disc;
using engine::Line;
using engine::Rectangle;
using engine::Sphere;
using engine::Torus;

// Need is instantiated for the base class here, so one method serves every shape type and writes
// the colour field they inherit.
TweenDescr TweenExtShape::TweenColor(engine::Shape* shape, glm::vec4 to) {
    engine::Shape& target = Need(shape, "TweenColor");
    return ColorTween(target, target.color, to, [](engine::Shape& s, glm::vec4 c) { s.color = c; });
}

TweenDescr TweenExtShape::TweenThick(Line* line, float to) {
    return To<Line, &Line::thickness>(line, to, "TweenThick");
}
TweenDescr TweenExtShape::TweenThick(Line* line, glm::vec2 range) {
    return Range<Line, &Line::thickness>(line, range, "TweenThick");
}

TweenDescr TweenExtShape::TweenDashOffset(Disc* disc, float to) {
    return To<Disc, &Disc::dashOffset>(disc, to, "TweenDashOffset");
}
TweenDescr TweenExtShape::TweenRadius(Disc* disc, float to) {
    return To<Disc, &Disc::radius>(disc, to, "TweenRadius");
}
TweenDescr TweenExtShape::TweenRadius(Disc* disc, glm::vec2 range) {
    return Range<Disc, &Disc::radius>(disc, range, "TweenRadius");
}
TweenDescr TweenExtShape::TweenThick(Disc* disc, float to) {
    return To<Disc, &Disc::thickness>(disc, to, "TweenThick");
}
TweenDescr TweenExtShape::TweenThick(Disc* disc, glm::vec2 range) {
    return Range<Disc, &Disc::thickness>(disc, range, "TweenThick");
}

// The start comes from AngDegreesStart rather than the raw field, so both ends share one unit. A
// stored angle of about 1.571 with a target of 180 tweens from 90 to 180 and ends at about 3.142.
TweenDescr TweenExtShape::TweenAngleStart(Disc* disc, float to) {
    Disc& target = Need(disc, "TweenAngleStart");
    return Angle<&Disc::angRadiansStart>(target, target.AngDegreesStart(), to);
}
// Need sits in the argument list, so a null disc throws before Angle is entered and no tween
// starts.
TweenDescr TweenExtShape::TweenAngleStart(Disc* disc, glm::vec2 range) {
    return Angle<&Disc::angRadiansStart>(Need(disc, "TweenAngleStart"), range.x, range.y);
}
// Angles are not wrapped to a full turn: from 350 to 370 sweeps 20 degrees through 360 and ends at
// about 6.458 radians, whereas 350 to 10 would sweep back through 340 degrees.
TweenDescr TweenExtShape::TweenAngleStart(Disc* disc, float from, float to) {
    return Angle<&Disc::angRadiansStart>(Need(disc, "TweenAngleStart"), from, to);
}
// Moves only the end angle; the start angle stays put, so the arc grows or shrinks unless
// TweenAngleStart runs alongside.
TweenDescr TweenExtShape::TweenAngleEnd(Disc* disc, float to) {
    Disc& target = Need(disc, "TweenAngleEnd");
    return Angle<&Disc::angRadiansEnd>(target, target.AngDegreesEnd(), to);
}
TweenDescr TweenExtShape::TweenAngleEnd(Disc* disc, glm::vec2 range) {
    return Angle<&Disc::angRadiansEnd>(Need(disc, "TweenAngleEnd"), range.x, range.y);
}
TweenDescr TweenExtShape::TweenAngleEnd(Disc* disc, float from, float to) {
    return Angle<&Disc::angRadiansEnd>(Need(disc, "TweenAngleEnd"), from, to);
}

// Writes the start colour of the fill only. The end colour has its own tween below, and the
// shape's general colour belongs to TweenColor.
TweenDescr TweenExtShape::TweenFillStart(Rectangle* rect, glm::vec4 to) {
    Rectangle& target = Need(rect, "TweenFillStart");
    return ColorTween(target, target.fillColorStart, to,
                      [](Rectangle& r, glm::vec4 c) { r.fillColorStart = c; });
}
TweenDescr TweenExtShape::TweenFillEnd(Rectangle* rect, glm::vec4 to) {
    Rectangle& target = Need(rect, "TweenFillEnd");
    return ColorTween(target, target.fillColorEnd, to, [](Rectangle& r, glm::vec4 c) { r.fillColorEnd = c; });
}
TweenDescr TweenExtShape::TweenThick(Rectangle* rect, float to) {
    return To<Rectangle, &Rectangle::thickness>(rect, to, "TweenThick");
}
TweenDescr TweenExtShape::TweenThick(Rectangle* rect, glm::vec2 range) {
    return Range<Rectangle, &Rectangle::thickness>(rect, range, "TweenThick");
}
// For a rectangle the radius operations drive cornerRadius, so the outer size is left to
// TweenWidth and TweenHeight.
TweenDescr TweenExtShape::TweenRadius(Rectangle* rect, float to) {
    return To<Rectangle, &Rectangle::cornerRadius>(rect, to, "TweenRadius");
}
TweenDescr TweenExtShape::TweenRadius(Rectangle* rect, glm::vec2 range) {
    return Range<Rectangle, &Rectangle::cornerRadius>(rect, range, "TweenRadius");
}
TweenDescr TweenExtShape::TweenWidth(Rectangle* rect, float to) {
    return To<Rectangle, &Rectangle::width>(rect, to, "TweenWidth");
}
TweenDescr TweenExtShape::TweenWidth(Rectangle* rect, glm::vec2 range) {
    return Range<Rectangle, &Rectangle::width>(rect, range, "TweenWidth");
}
TweenDescr TweenExtShape::TweenHeight(Rectangle* rect, float to) {
    return To<Rectangle, &Rectangle::height>(rect, to, "TweenHeight");
}
TweenDescr TweenExtShape::TweenHeight(Rectangle* rect, glm::vec2 range) {
    return Range<Rectangle, &Rectangle::height>(rect, range, "TweenHeight");
}

TweenDescr TweenExtShape::TweenRadius(Sphere* sphere, float to) {
    return To<Sphere, &Sphere::radius>(sphere, to, "TweenRadius");
}
TweenDescr TweenExtShape::TweenRadius(Sphere* sphere, glm::vec2 range) {
    return Range<Sphere, &Sphere::radius>(sphere, range, "TweenRadius");
}
// Thickness and radius are separate fields of the torus, so tweening one leaves the other at its
// current value.
TweenDescr TweenExtShape::TweenThick(Torus* torus, float to) {
    return To<Torus, &Torus::thickness>(torus, to, "TweenThick");
}
TweenDescr TweenExtShape::TweenThick(Torus* torus, glm::vec2 range) {
    return Range<Torus, &Torus::thickness>(torus, range, "TweenThick");
}
TweenDescr TweenExtShape::TweenRadius(Torus* torus, float to) {
    return To<Torus, &Torus::radius>(torus, to, "TweenRadius");
}
TweenDescr TweenExtShape::TweenRadius(Torus* torus, glm::vec2 range) {
    return Range<Torus, &Torus::radius>(torus, range, "TweenRadius");
}
TweenDescr TweenExtShape::TweenRadius(Cone* cone, float to) {
    return To<Cone, &Cone::radius>(cone, to, "TweenRadius");
}
TweenDescr TweenExtShape::TweenRadius(Cone* cone, glm::vec2 range) {
    return Range<Cone, &Cone::radius>(cone, range, "TweenRadius");
}
TweenDescr TweenExtShape::TweenLength(Cone* cone, float to) {
    return To<Cone, &Cone::length>(cone, to, "TweenLength");
}
TweenDescr TweenExtShape::TweenLength(Cone* cone, glm::vec2 range) {
    return Range<Cone, &Cone::length>(cone, range, "TweenLength");
}
