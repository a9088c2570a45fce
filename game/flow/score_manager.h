// ScoreManager: counts the pieces cut in the level and hands the total on when it is complete.
//
// The count is static, so it survives the scene reload between levels; each level's manager
// clears it when it starts.
#pragma once

#include "platform/scene/component.h"

class ScoreManager : public engine::Behaviour {
  public:
    /// Pieces cut in the current level.
    static int totalScore;

    /// Adds `delta` to the count (1 per piece cut).
    static void AddScore(int delta);

    /// Listens for LevelComplete.
    void Awake() override;
    /// Clears the count.
    void Start() override;

  private:
    /// Gives the GUI the score and three stars, then reports the finished game with the score.
    void OnLevelComplete();
};
