#include "game/flow/flow_components.h"

#include "game/flow/best_score.h"
#include "game/flow/check_first_touch.h"
#include "game/flow/ending.h"
#include "game/flow/game_launcher.h"
#include "game/flow/level_info.h"
#include "game/flow/level_loader.h"
#include "game/flow/level_manager.h"
#include "game/flow/obstacle_collision.h"
#include "game/flow/score_manager.h"
#include "game/knife/player_controller.h"
#include "platform/content/component_registry.h"
#include "platform/ui/method_registry.h"

using engine::ComponentRegistry;
using engine::MethodRegistry;

void RegisterFlowComponents() {
    ComponentRegistry::Register<GameLauncher>("GameLauncher");
    ComponentRegistry::Register<LevelLoader>("LevelLoader");
    ComponentRegistry::Register<LevelManager>("LevelManager").Field("levelList", &LevelManager::levelList);
    ComponentRegistry::Register<LevelManagerEditor>("LevelManagerEditor");
    // What the panels' buttons may call in the template flow.
    MethodRegistry::Register<LevelManager>("ReloadScene", &LevelManager::ReloadScene);
    MethodRegistry::Register<LevelManager>("LoadNewLevel", &LevelManager::LoadNewLevel);

    // The run's edges and score.
    ComponentRegistry::Register<CheckFirstTouch>("CheckFirstTouch")
        .Field("controller", &CheckFirstTouch::controller);
    ComponentRegistry::Register<Ending>("Ending").Field("confetti", &Ending::confetti);
    ComponentRegistry::Register<ObstacleCollision>("ObstacleCollision");
    ComponentRegistry::Register<ScoreManager>("ScoreManager");

    // The level's own record and the best scores.
    ComponentRegistry::Register<LevelInfo>("LevelInfo")
        .Field("number", &LevelInfo::number)
        .Field("title", &LevelInfo::title)
        .Field("news", &LevelInfo::news);
    ComponentRegistry::Register<BestScore>("BestScore").Field("newBestToast", &BestScore::newBestToast);
}
