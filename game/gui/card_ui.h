// CardUI: the score card of the win panel.
//
// Each time it is enabled it writes "SCORE <totalScore>", lets the first totalStar stars pop in
// (hiding the rest) and flies in from two screen heights below its resting place while its scale
// snaps thin and tall and springs back. Nothing is cancelled: an enable during a running entrance
// computes its stretch targets from the scale of that moment and runs beside the old tweens.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "game/gui/star_ui.h"
#include "harvo_runtime/stretch_tween.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/ui/text.h"

namespace OrvikGUI {

class CardUI : public engine::Behaviour {
  public:
    /// Shows the score line.
    engine::Ref<engine::Text> scoreLabel;
    /// The card's stars in order; star i is earned when i < totalStar.
    std::vector<engine::Ref<StarUI>> stars;

    /// Local position where the card comes to rest.
    glm::vec3 endPos{0.0f};
    /// Stretch along X with Z locked, bound to the card's own object.
    StretchTween scaleTween = StretchTween::LockZ();

    /// The entrance: rise from below the screen, snap thin and tall, spring back.
    void MoveToEnd();

    /// The score line for a score: "SCORE " and the number, whole numbers without a decimal point.
    static std::string ScoreText(float score);

    void Awake() override;
    void OnEnable() override;

  private:
    void ShowScore();
    void ShowStars();
};

}  // namespace OrvikGUI
