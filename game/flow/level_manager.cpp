/*
 * Keeps the player's place in the level list as a stored number and turns it into one cloned level
 * per scene load. Awake fills the random bag and Start builds the level, picking the template by
 * the stored index until that index reaches the list size and by the bag afterwards. Advancing
 * builds nothing itself: it stores the next index and reloads the scene, whose own Start then
 * reads it.
 */
#include "game/flow/level_manager.h"

#include <string>

#include "game/flow/game_launcher.h"
#include "platform/base/log.h"
#include "platform/content/instantiate.h"
#include "platform/content/scene_manager.h"
#include "platform/prefs/prefs.h"
#include "platform/time/time.h"

namespace {
constexpr const char* kLevelIdxPref = "Level Idx Pref";
}

int LevelManager::levelIdx() const {
    // Only 1..count is ever stored; a negative value from elsewhere means the first level.
    const int stored = engine::Prefs::GetInt(kLevelIdxPref, 0);
    return stored < 0 ? 0 : stored;
}

void LevelManager::SetLevelIdx(int value) {
    engine::Prefs::SetInt(kLevelIdxPref, value);
}

void LevelManager::Awake() {
    InitLevelBag();
}

// The bag leaves out index 0: four templates give 1, 2 and 3. A single template leaves the bag
// empty, and its draw then yields the default 0, which is still a valid index.
void LevelManager::InitLevelBag() {
    levelBag = ShuffleBag<int>();
    for (int i = 1; i < static_cast<int>(levelList.size()); ++i)
        levelBag.Add(i);
}

void LevelManager::Start() {
    engine::Time::SetTargetFrameRate(60);
    // Without a launcher no level is built here, though the frame rate is still set.
    if (GameLauncher::instance) Load();
}

void LevelManager::OnDestroy() {
    Unload();
}

void LevelManager::Load() {
    // The old clone goes before the template lookup, so a failed lookup leaves no level behind.
    Unload();
    engine::GameObject* level = GetLevelTemplate();
    if (level == nullptr) return;
    engine::GameObject& clone = engine::Instantiate(*level, &transform(), false);
    clone.name = "Temp Level Prefab";
    clone.transform().SetAsLastSibling();
    loadedLevel = &clone;
}

void LevelManager::Unload() {
    if (loadedLevel) engine::Destroy(*loadedLevel);
}

engine::GameObject* LevelManager::GetLevelTemplate() {
    // This check has to come first: an empty list counts as fully played, and the index 0 drawn
    // for it would read outside the list.
    if (levelList.empty()) {
        engine::LogError("LevelManager on '" + gameObject().name +
                         "': levelList is empty, so no level is built; add the level templates to it");
        return nullptr;
    }
    // With three templates, stored 0, 1 and 2 pick those entries and stored 3 draws 1 or 2.
    const int index = hasPlayedAllLevels() ? RandomLevelIdx() : levelIdx();
    engine::GameObject* level = levelList[static_cast<size_t>(index)].Get();
    if (level == nullptr)
        engine::LogError("LevelManager on '" + gameObject().name + "': level template " +
                         std::to_string(index) + " is missing; set every entry of levelList");
    return level;
}

// The number of redraws is bounded because a bag whose only item equals the stored index would
// otherwise loop forever.
int LevelManager::RandomLevelIdx() {
    int drawn = levelBag.Next();
    // Once every level is played levelIdx equals the count, which no entry equals; the guard
    // only matters if someone stores an index inside the list by hand.
    for (int tries = 0; drawn == levelIdx() && tries < 2 * levelBag.Count() + 1; ++tries)
        drawn = levelBag.Next();
    return drawn;
}

void LevelManager::ReloadScene() {
    engine::SceneManager::LoadScene(engine::SceneManager::activeScene().buildIndex);
}

void LevelManager::LoadNewLevel() {
    // The index stops at the list size: with three templates the last step is 2 to 3. It must be
    // stored before the reload, since the new level is chosen from it.
    if (GameLauncher::instance && !hasPlayedAllLevels()) SetLevelIdx(levelIdx() + 1);
    ReloadScene();
}
