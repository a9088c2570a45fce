/*
 * Binds the field names used in content to members of the shape classes. RegisterShapeComponents
 * registers the disc's enum and then the shapes one by one, passing each registration through
 * ShapeFields so that the inherited colour is added before the shape's own fields. The strings are
 * what content refers to, so they must stay as they are even if a member is renamed.
 */
#include "platform/shapes/shape_components.h"

#include "platform/content/component_registry.h"
#include "platform/shapes/shapes.h"

namespace engine {

namespace {

// Binds to the temporary registration and returns a reference for chaining, so the chain has to
// end within the same statement.
template <class S>
FieldRegistration<S>& ShapeFields(FieldRegistration<S>&& registration) {
    return registration.Field("color", &S::color);
}

}  // namespace

void RegisterShapeComponents() {
    ComponentRegistry::RegisterEnum<DiscType>(
        "DiscType", {{"Pie", DiscType::Pie}, {"Ring", DiscType::Ring}, {"Arc", DiscType::Arc}});
    // The two angles are bound to the stored members, so content gives them in radians; the degree
    // helpers play no part.
    ShapeFields(ComponentRegistry::Register<Disc>("Disc"))
        .Field("type", &Disc::type)
        .Field("radius", &Disc::radius)
        .Field("thickness", &Disc::thickness)
        .Field("dashOffset", &Disc::dashOffset)
        .Field("angRadiansStart", &Disc::angRadiansStart)
        .Field("angRadiansEnd", &Disc::angRadiansEnd);
    ShapeFields(ComponentRegistry::Register<Line>("Line"))
        .Field("start", &Line::start)
        .Field("end", &Line::end)
        .Field("thickness", &Line::thickness);
    ShapeFields(ComponentRegistry::Register<Rectangle>("Rectangle"))
        .Field("width", &Rectangle::width)
        .Field("height", &Rectangle::height)
        .Field("cornerRadius", &Rectangle::cornerRadius)
        .Field("thickness", &Rectangle::thickness)
        .Field("fillColorStart", &Rectangle::fillColorStart)
        .Field("fillColorEnd", &Rectangle::fillColorEnd);
    ShapeFields(ComponentRegistry::Register<Sphere>("Sphere")).Field("radius", &Sphere::radius);
    ShapeFields(ComponentRegistry::Register<Torus>("Torus"))
        .Field("radius", &Torus::radius)
        .Field("thickness", &Torus::thickness);
    ShapeFields(ComponentRegistry::Register<Cone>("Cone"))
        .Field("radius", &Cone::radius)
        .Field("length", &Cone::length);
}

}  // namespace engine
