// SoapCollision: works out the throw of each piece a knife volume touches.
//
// The throw's horizontal direction points away from the knife sideways (weighted by
// spreadRatio) and keeps the sign of the knife-minus-piece difference along z; force scales it
// per axis, its y going in as it is.
#pragma once

#include <glm/glm.hpp>

#include "platform/scene/component.h"

class SoapPiece;

class SoapCollision : public engine::Behaviour {
  public:
    /// Weight of the sideways part of the throw direction (0 to 2).
    float spreadRatio = 1.0f;
    /// Impulse per axis: y as it is, x and z times the throw direction.
    glm::vec3 force{0.0f};

    /// The normalised horizontal throw direction for `piece` (zero when the piece's centre is
    /// level with this object on x and z).
    glm::vec3 GetForceHorizon(const SoapPiece& piece) const;
    /// Cuts and pushes `piece`.
    void ApplyForce(SoapPiece& piece);
};
