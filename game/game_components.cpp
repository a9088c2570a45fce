#include "game/game_components.h"

#include "game/flow/game_launcher.h"
#include "game/flow/level_loader.h"
#include "game/flow/level_manager.h"
#include "platform/content/component_registry.h"
#include "platform/ui/method_registry.h"

// Each group of components registers itself in a file of its own.
void RegisterRunComponents();
void RegisterScreenComponents();
void RegisterFeedbackComponents();
void RegisterCardComponents();
void RegisterSoundComponents();
void RegisterOverlayComponents();
void RegisterMotionComponents();
void RegisterPathComponents();
void RegisterSteeringComponents();
void RegisterToolComponents();
void RegisterLevelComponents();

using engine::ComponentRegistry;

void RegisterGameComponents() {
    static bool registered = false;
    if (registered) return;
    registered = true;

    ComponentRegistry::Register<GameLauncher>("GameLauncher");
    ComponentRegistry::Register<LevelLoader>("LevelLoader");
    ComponentRegistry::Register<LevelManager>("LevelManager").Field("levelList", &LevelManager::levelList);
    ComponentRegistry::Register<LevelManagerEditor>("LevelManagerEditor");
    // What the panels' buttons may call in the template flow.
    engine::MethodRegistry::Register<LevelManager>("ReloadScene", &LevelManager::ReloadScene);
    engine::MethodRegistry::Register<LevelManager>("LoadNewLevel", &LevelManager::LoadNewLevel);
    RegisterRunComponents();
    RegisterScreenComponents();
    RegisterFeedbackComponents();
    RegisterCardComponents();
    RegisterSoundComponents();
    RegisterOverlayComponents();
    RegisterMotionComponents();
    RegisterPathComponents();
    RegisterSteeringComponents();
    RegisterToolComponents();
    RegisterLevelComponents();
}
