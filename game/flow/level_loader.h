// LevelLoader: the scene-per-level flow. Each level is a scene of its own (build index 1 on).
//
// A persistent singleton: it loads the player's current level scene when it starts and the
// next one on request. Progress is the persisted "LevelProgress", which only grows; past the
// last level scene every level is drawn at random, without repeats per cycle, from a bag
// that lasts as long as the process.
#pragma once

#include "game/flow/shuffle_bag.h"
#include "platform/scene/component.h"

class LevelLoader : public engine::Behaviour {
  public:
    /// The persistent loader.
    static engine::Ref<LevelLoader> instance;

    /// The persisted build index of the current level ("LevelProgress", default 1).
    static int level();
    static void SetLevel(int value);

    /// Moves on to the next level and loads it (a retry when no loader exists).
    static void LoadNewLevel();
    /// Loads the active scene again by its build index.
    static void ReloadLevel();
    /// Fills the bag with the level scene indices 1..levelCount; run once, when the loader starts.
    void InitLevelBag();

    void Awake() override;
    void Start() override;

  private:
    static int levelCount();
    static bool hasPlayedAllLevels() { return level() > levelCount(); }
    static void LoadLevelOnStart();
    void LoadNextLevel();
    void LoadRandomLevel();

    ShuffleBag<int> levelBag;
};
