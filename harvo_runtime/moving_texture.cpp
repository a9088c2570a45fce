/*
 * Keeps the material taken at start and writes it the running total each step, not just the
 * increment.
 */
#include "harvo_runtime/moving_texture.h"

#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/time/time.h"

void MovingTexture::Start() {
    mainMat = mainRenderer->material();
}

void MovingTexture::FixedUpdate() {
    matOffsetVec += offset * engine::Time::deltaTime();
    mainMat->SetTextureOffset(textureName, matOffsetVec);
}
