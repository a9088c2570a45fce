/*
 * Binds the flow classes to the strings that content uses: component types to create, fields to
 * fill in, methods that authored calls may run, and one enum. Members that the classes set for
 * themselves at run time, such as the static instances, are left out.
 */
#include "game/flow/flow_components.h"

#include "game/flow/approach_starter.h"
#include "game/flow/best_score.h"
#include "game/flow/check_first_touch.h"
#include "game/flow/ending.h"
#include "game/flow/game_launcher.h"
#include "game/flow/level_info.h"
#include "game/flow/level_loader.h"
#include "game/flow/level_manager.h"
#include "game/flow/level_theme.h"
#include "game/flow/level_trigger.h"
#include "game/flow/obstacle_collision.h"
#include "game/flow/score_manager.h"
#include "game/knife/player_controller.h"
#include "platform/content/component_registry.h"
#include "platform/scene/transform.h"
#include "platform/ui/callback_list_codec.h"  // the trigger's calls are read as a callback list
#include "platform/ui/method_registry.h"

using engine::ComponentRegistry;
using engine::MethodRegistry;

// The strings are the contract with content: changing one breaks the scenes that use it, while a
// C++ member can be renamed freely as long as its pointer here follows.
void RegisterFlowComponents() {
    // GameLauncher and LevelLoader expose no fields; each claims its static instance in Awake, and
    // the loader fills its level bag in Start.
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

    // The level's own record, its sky, its triggers, and the best scores.
    ComponentRegistry::Register<LevelInfo>("LevelInfo")
        .Field("number", &LevelInfo::number)
        .Field("title", &LevelInfo::title)
        .Field("news", &LevelInfo::news)
        .Field("normalSpeed", &LevelInfo::normalSpeed)
        .Field("feverSpeed", &LevelInfo::feverSpeed);
    ComponentRegistry::Register<LevelTheme>("LevelTheme")
        .Field("skyColor", &LevelTheme::skyColor)
        .Field("horizonColor", &LevelTheme::horizonColor);
    MethodRegistry::Register<LevelTheme>("Apply", &LevelTheme::Apply);
    // Content gives the value by name, so the enumerators can be reordered without touching it,
    // but the three strings must stay.
    ComponentRegistry::RegisterEnum<TriggerWhen>("TriggerWhen", {{"Start", TriggerWhen::Start},
                                                                 {"Event", TriggerWhen::Event},
                                                                 {"PlayerNear", TriggerWhen::PlayerNear}});
    ComponentRegistry::Register<LevelTrigger>("LevelTrigger")
        .Field("when", &LevelTrigger::when)
        .Field("event", &LevelTrigger::event)
        .Field("distance", &LevelTrigger::distance)
        .Field("once", &LevelTrigger::once)
        .Field("actions", &LevelTrigger::actions);
    // Registered as a method so that an authored call, including one in another trigger's actions,
    // can fire this trigger.
    MethodRegistry::Register<LevelTrigger>("Fire", &LevelTrigger::Fire);
    ComponentRegistry::Register<ApproachStarter>("ApproachStarter")
        .Field("target", &ApproachStarter::target)
        .Field("smoothTime", &ApproachStarter::smoothTime)
        .Field("stopThreshold", &ApproachStarter::stopThreshold);
    // Begin has no caller in the class itself; this name is what lets a trigger's action start the
    // chase.
    MethodRegistry::Register<ApproachStarter>("Begin", &ApproachStarter::Begin);
    // Only the toast text is authored: the scores live in the preferences, and last is static and
    // reset on Awake.
    ComponentRegistry::Register<BestScore>("BestScore").Field("newBestToast", &BestScore::newBestToast);
}
