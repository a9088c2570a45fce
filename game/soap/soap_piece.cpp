#include "game/soap/soap_piece.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/tween_ext.h"
#include "game/feedback/player_taptic.h"
#include "game/flow/score_manager.h"
#include "game/soap/soap.h"
#include "harvo_runtime/game_util.h"
#include "platform/base/errors.h"
#include "platform/base/random.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/scene/game_object.h"

void SoapPiece::Awake() {
    const engine::BoxCollider* box = gameObject().GetComponent<engine::BoxCollider>();
    center = box ? transform().TransformPoint(box->center()) : transform().position();
    body = gameObject().GetComponent<engine::Rigidbody>();
    if (const auto* filter = gameObject().GetComponent<engine::MeshFilter>(); filter && filter->sharedMesh)
        meshBounds = filter->sharedMesh->bounds();
    meshScale = transform().lossyScale();
    // Does nothing once set, so that only the first piece of a run changes the collision rules (before
    // anything is built, as pieces wake while their level loads).
    engine::Physics::IgnoreLayerCollision(kLooseLayer, kLooseLayer);
}

engine::Bounds SoapPiece::WorldBounds() const {
    // A piece's scale stays as it woke; its pose is the body's, which is cheaper to ask than the
    // transform's chain of parents.
    const engine::Rigidbody* b = body.Get();
    if (b == nullptr) return meshBounds.Transformed(transform().localToWorldMatrix());
    const glm::mat3 turn = glm::mat3_cast(b->rotation());
    const glm::vec3 center = b->position() + turn * (meshScale * meshBounds.center);
    const glm::vec3 half = meshBounds.extents * glm::abs(meshScale);
    return engine::Bounds{
        center, glm::abs(turn[0]) * half.x + glm::abs(turn[1]) * half.y + glm::abs(turn[2]) * half.z};
}

void SoapPiece::ApplyForce(glm::vec3 force) {
    CheckFirstSlice();
    if (!body) body = gameObject().GetComponent<engine::Rigidbody>();  // one added after it woke
    engine::Rigidbody* pushed = body.Get();
    if (pushed == nullptr)
        throw engine::NullReferenceError("SoapPiece on '" + gameObject().name +
                                         "' has no Rigidbody to push; give every piece one");
    GameUtil::UnFreeze(*pushed);
    gameObject().SetLayer(kLooseLayer);
    pushed->AddForce(force, engine::ForceMode::Impulse);
}

void SoapPiece::CheckFirstSlice() {
    if (sliced) return;
    soap->Sliced();
    sliced = true;
    const float angle = static_cast<float>(engine::Random::Range(0, 360));
    transform().RotateAround(center, RandomAxis(), angle);
    PlayerTaptic::Light();
    ScoreManager::AddScore(1);
    TweenExt::dispatch(this, Sliced);
}

glm::vec3 SoapPiece::RandomAxis() {
    // Drawn inside the ball so every direction is equally likely; points too near the centre to
    // give a direction are drawn again.
    for (;;) {
        const glm::vec3 p(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                          engine::Random::Range(-1.0f, 1.0f));
        const float lengthSquared = glm::dot(p, p);
        if (lengthSquared <= 1.0f && lengthSquared > 1e-8f) return p / std::sqrt(lengthSquared);
    }
}
