#include "game/flow/level_loader.h"

#include "platform/base/log.h"
#include "platform/content/scene_manager.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/game_object.h"

namespace {
constexpr const char* kLevelProgress = "LevelProgress";

// A build with no level scenes would otherwise load the start-up scene as a level.
bool HasLevels(int bagCount) {
    if (bagCount > 0) return true;
    engine::LogError(
        "LevelLoader: the build has no level scenes, so no level is loaded; list the level scenes after the "
        "start-up scene in build.json");
    return false;
}
}  // namespace

engine::Ref<LevelLoader> LevelLoader::instance;

int LevelLoader::level() {
    return engine::Prefs::GetInt(kLevelProgress, 1);
}

void LevelLoader::SetLevel(int value) {
    engine::Prefs::SetInt(kLevelProgress, value);
}

int LevelLoader::levelCount() {
    return engine::SceneManager::sceneCountInBuildSettings() - 1;
}

void LevelLoader::Awake() {
    if (instance && instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void LevelLoader::Start() {
    InitLevelBag();
    LoadLevelOnStart();
}

void LevelLoader::InitLevelBag() {
    for (int i = 1; i <= levelCount(); ++i)
        levelBag.Add(i);
}

void LevelLoader::LoadLevelOnStart() {
    if (!instance) return;
    if (hasPlayedAllLevels()) {
        instance->LoadRandomLevel();
    } else {
        instance->LoadNextLevel();
    }
}

void LevelLoader::LoadNextLevel() {
    engine::SceneManager::LoadScene(level());
}

void LevelLoader::LoadRandomLevel() {
    if (!HasLevels(levelBag.Count())) return;
    int drawn = levelBag.Next();
    // Past the last level the current number exceeds every index in the bag; the guard only
    // matters if someone stores a number inside the range by hand.
    for (int tries = 0; drawn == level() && tries < 2 * levelBag.Count() + 1; ++tries)
        drawn = levelBag.Next();
    engine::SceneManager::LoadScene(drawn);
}

void LevelLoader::LoadNewLevel() {
    if (!instance) {
        ReloadLevel();
        return;
    }
    SetLevel(level() + 1);
    if (hasPlayedAllLevels()) {
        instance->LoadRandomLevel();
    } else {
        instance->LoadNextLevel();
    }
}

void LevelLoader::ReloadLevel() {
    engine::SceneManager::LoadScene(engine::SceneManager::activeScene().buildIndex);
}
