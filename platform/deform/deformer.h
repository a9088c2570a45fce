// Deformer: one step of a Deformable's vertex pipeline.
//
// A deformer sits on the object of the Deformable it shapes (or is listed by it) and moves points
// given in that mesh's local space, where y is the deformers' axis: "top" and "bottom" bounds and
// heights are measured along local y, radii across it. Disabled deformers are skipped. Deformers
// with a strength factor (FactorDeformer) blend between the undeformed point (0) and the full
// effect (1).
#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/component.h"

namespace engine {

class Deformer : public Behaviour {
  public:
    /// The point moved by this deformer at `time` seconds (for deformers that move over time).
    virtual glm::vec3 Deform(glm::vec3 point, float time) const = 0;
};

/// The deformers that have a strength factor.
class FactorDeformer : public Deformer {
  public:
    /// Strength: 0 leaves the mesh as it is, 1 applies the full effect.
    float factor = 1.0f;

    glm::vec3 Deform(glm::vec3 point, float time) const final;

  protected:
    /// The full effect, before the factor blends it in.
    virtual glm::vec3 Full(glm::vec3 point, float time) const = 0;
};

}  // namespace engine
