#include "game/game_components.h"

#include "game/flow/game_launcher.h"
#include "game/flow/level_loader.h"
#include "game/flow/level_manager.h"
#include "platform/content/component_registry.h"

// Each group of components registers itself in a file of its own.
void RegisterRunComponents();
void RegisterScreenComponents();

using engine::ComponentRegistry;

void RegisterGameComponents() {
    static bool registered = false;
    if (registered) return;
    registered = true;

    ComponentRegistry::Register<GameLauncher>("GameLauncher");
    ComponentRegistry::Register<LevelLoader>("LevelLoader");
    ComponentRegistry::Register<LevelManager>("LevelManager").Field("levelList", &LevelManager::levelList);
    ComponentRegistry::Register<LevelManagerEditor>("LevelManagerEditor");
    RegisterRunComponents();
    RegisterScreenComponents();
}
