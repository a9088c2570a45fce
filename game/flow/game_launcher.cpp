/*
 * Keeps one launcher alive across scene loads: the first to wake stays, and a later one destroys
 * its whole object before claiming anything.
 */
#include "game/flow/game_launcher.h"

#include "platform/content/scene_manager.h"
#include "platform/scene/game_object.h"

engine::Ref<GameLauncher> GameLauncher::instance;

void GameLauncher::Awake() {
    if (instance && instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void GameLauncher::Start() {
    engine::SceneManager::LoadScene(1);
}
