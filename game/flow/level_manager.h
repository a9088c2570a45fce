// LevelManager: builds the current level inside the gameplay scene by cloning a template.
//
// Every load of the gameplay scene clones one template from levelList under the manager and
// the persisted "Level Idx Pref" says which: the list in order once, then a random level
// other than the first on every load. Moving on or retrying reloads the whole scene.
#pragma once

#include <vector>

#include "game/flow/shuffle_bag.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

class LevelManager : public engine::Behaviour {
  public:
    /// The level templates in play order (authored); index 0 is the first level.
    std::vector<engine::Ref<engine::GameObject>> levelList;
    /// Indices 1..count-1 of levelList, for the random choice after the last level.
    ShuffleBag<int> levelBag;
    /// The level instance now built.
    engine::Ref<engine::GameObject> loadedLevel;

    /// The persisted index of the level to build ("Level Idx Pref", default 0).
    int levelIdx() const;
    void SetLevelIdx(int value);
    bool hasPlayedAllLevels() const { return levelIdx() >= static_cast<int>(levelList.size()); }

    /// Loads the active scene again by its build index.
    void ReloadScene();
    /// Advances the stored index (while a launcher exists and levels remain), then reloads.
    void LoadNewLevel();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void InitLevelBag();
    void Load();
    void Unload();
    engine::GameObject* GetLevelTemplate();
    int RandomLevelIdx();
};

/// An authoring helper type with no fields and no behaviour.
class LevelManagerEditor : public engine::Behaviour {};
