/*
 * Moves the object every frame at speed, which the two fever events switch between the authored
 * values.
 */
#include "game/knife/player_movement.h"

#include <glm/glm.hpp>

#include "core/tween_ext.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

void PlayerMovement::Awake() {
    TweenExt::Add(this, EnterFever, &PlayerMovement::OnEnterFever);
    TweenExt::Add(this, ExitFever, &PlayerMovement::OnExitFever);
}

void PlayerMovement::Start() {
    speed = normalSpeed;
}

void PlayerMovement::Update() {
    constexpr glm::vec3 kWorldForward(0.0f, 0.0f, 1.0f);
    // At speed 7, a frame of 0.02 seconds moves the player 0.14 units.
    transform().Translate(kWorldForward * speed * engine::Time::deltaTime());
}
