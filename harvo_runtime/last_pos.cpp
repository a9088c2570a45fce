/*
 * Tracks an object's displacement from a reference position, refreshing direction before the
 * threshold test so that the test sees the current frame's movement.
 */
#include "harvo_runtime/last_pos.h"

#include "platform/scene/transform.h"

void LastPos::Start() {
    pos = transform().position();
}

void LastPos::Update() {
    UpdateCurrentData();
    // Strict: a displacement of exactly treashold leaves pos alone.
    if (glm::length(direction) > treashold) pos = transform().position();
}

void LastPos::UpdateCurrentData() {
    direction = transform().position() - pos;
    if (isMoving()) nonZeroDirection = direction;
}

void LastPos::Reset() {
    pos = transform().position();
    direction = transform().position() - pos;
}
