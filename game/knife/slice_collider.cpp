/*
 * Sorts what the volume touches by tag: soap pieces go to soapCollision, walls to
 * obstacleCollision or the knock-off. The player is asked at each wall touch, so the outcome
 * follows the fever state of that moment.
 */
#include "game/knife/slice_collider.h"

#include <glm/glm.hpp>

#include "game/flow/obstacle_collision.h"
#include "game/knife/player_controller.h"
#include "game/soap/soap_collision.h"
#include "game/soap/soap_piece.h"
#include "harvo_runtime/game_util.h"
#include "harvo_runtime/tag.h"
#include "platform/base/errors.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"

void SliceCollider::SetActive(bool state) {
    gameObject().SetActive(state);
}

void SliceCollider::OnTriggerEnter(engine::Collider& other) {
    if (GameUtil::Is(other, Tag::Sliceable))
        if (SoapPiece* piece = other.gameObject().GetComponent<SoapPiece>())
            soapCollision->ApplyForce(*piece);
    if (GameUtil::Is(other, Tag::Wall)) {
        if (player->inFever())
            KnifeOffObstacle(other);
        else if (obstacleCollision)
            obstacleCollision->Hit();
    }
}

void SliceCollider::KnifeOffObstacle(engine::Collider& other) {
    engine::Rigidbody* body = other.attachedRigidbody();
    // Checked only on this path, so a wall without a body goes unnoticed until it is touched
    // during a fever.
    if (body == nullptr)
        throw engine::NullReferenceError("SliceCollider: the wall '" + other.gameObject().name +
                                         "' has no rigid body to knock off; give walls a Rigidbody");
    // The release comes first, because a frozen body would not answer the impulse.
    GameUtil::UnFreeze(*body);
    // An impulse changes velocity by itself divided by mass: 30 on a body of mass 2 adds 15 units
    // per second upward.
    body->AddForce(glm::vec3(0.0f, 1.0f, 0.0f) * kKnockOffImpulse, engine::ForceMode::Impulse);
}
