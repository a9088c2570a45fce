// ShapeLine: keeps a vector-shape line stretched between two transforms, every frame.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/shapes/shapes.h"

class ShapeLine : public engine::Behaviour {
  public:
    /// The drawn line (authored).
    engine::Ref<engine::Line> line;
    /// Start and end points (authored).
    engine::Ref<engine::Transform> pointA;
    engine::Ref<engine::Transform> pointB;

    /// Puts the line's ends on the two points' world positions (taken into the line's own space,
    /// where its ends live).
    void Update() override;
};
