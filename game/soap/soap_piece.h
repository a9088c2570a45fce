// SoapPiece: one pre-cut piece of a soap block, frozen in place until a knife touches it.
//
// Every touch releases the body and pushes it. The first touch also cuts the piece: the block
// counts it, the piece spins to a random angle about its own centre, the phone pulses, the
// score goes up by one and Sliced is raised. The piece carries a box collider, a rigid body
// (authored with its constraints frozen) and a renderer.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/base/bounds.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {
class Material;
}

class Soap;

class SoapPiece : public engine::Behaviour {
  public:
    /// The physics layer a piece moves to when it is knocked loose. Loose pieces do not collide with
    /// each other (they still hit the pieces standing in their block, the track and the walls): how they
    /// tumble against each other in flight changes nothing in the game and was a large part of a level's
    /// physics cost.
    static constexpr int kLooseLayer = 12;

    /// World position of the centre of the piece's box collider, taken when the piece is created.
    glm::vec3 center{0.0f};
    /// The owning block; its block links it when it starts (it may also be authored).
    engine::Ref<Soap> soap;
    /// Whether the piece has been cut.
    bool sliced = false;
    /// The piece's own body, found when it wakes (empty without one).
    engine::Ref<engine::Rigidbody> body;
    /// The box its mesh fills in its own space and its world scale, taken when it wakes (a point
    /// without a mesh).
    engine::Bounds meshBounds;
    glm::vec3 meshScale{1.0f};

    /// The box it draws in, in world units, from meshBounds.
    engine::Bounds WorldBounds() const;

    /// Cuts the piece (the first time only), releases its body and adds `force` as an impulse.
    void ApplyForce(glm::vec3 force);
    /// Puts `m` into every material slot of the piece's renderer.
    void SetMat(const std::shared_ptr<engine::Material>& m);

    /// Records the centre, the body and the mesh's box, and makes sure loose pieces ignore each other.
    void Awake() override;

  private:
    void CheckFirstSlice();
    /// A uniform random direction: a point inside the unit sphere, normalised.
    static glm::vec3 RandomAxis();
};
