#include "game/knife/player_movement.h"

#include <glm/glm.hpp>

#include "core/tween_ext.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

void PlayerMovement::Awake() {
    const engine::Ref<PlayerMovement> self(this);
    TweenExt::Add(this, EnterFever, [self] {
        if (self) self->OnEnterFever();
    });
    TweenExt::Add(this, ExitFever, [self] {
        if (self) self->OnExitFever();
    });
}

void PlayerMovement::Start() {
    speed = normalSpeed;
}

void PlayerMovement::Update() {
    constexpr glm::vec3 kWorldForward(0.0f, 0.0f, 1.0f);
    transform().Translate(kWorldForward * speed * engine::Time::deltaTime());
}
