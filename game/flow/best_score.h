// BestScore: each level's best score, kept between launches.
//
// The best of level N is the persistent setting "Best Score N" (0 until the level is first
// completed). When a level is completed the run's score is compared with it and, when higher,
// stored; the result stays readable (`last`) for the win card, and a new best that beats an
// earlier one is announced with a toast. Levels without a number (no LevelInfo) keep no best.
#pragma once

#include <string>

#include "platform/scene/component.h"

class BestScore : public engine::Behaviour {
  public:
    /// The toast for a score above an earlier best (authored; empty: none).
    std::string newBestToast = "NEW BEST!";

    /// What the last completed level left behind.
    struct Result {
        int level = 0;         ///< its number (0: none)
        int best = 0;          ///< its best after this run
        bool newBest = false;  ///< this run set it
    };
    static Result last;

    /// The setting's key for level `level`.
    static std::string Key(int level);
    /// The stored best of level `level`.
    static int Get(int level);
    /// Keeps `score` when it beats the stored best; true when it did.
    static bool Record(int level, int score);

    /// Listens for LevelComplete.
    void Awake() override;

  private:
    void OnLevelComplete();
};
