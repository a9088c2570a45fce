/*
 * Copies the level's sky colours to the main camera at start; without one nothing changes.
 */
#include "game/flow/level_theme.h"

#include "platform/camera/camera.h"

void LevelTheme::Start() {
    Apply();
}

void LevelTheme::Apply() {
    if (engine::Camera* camera = engine::Camera::main()) {
        camera->skyColor = skyColor;
        camera->horizonColor = horizonColor;
    }
}
