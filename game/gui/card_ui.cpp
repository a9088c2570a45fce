/*
 * Fills in and animates the score card each time it is enabled. The score and star count come from
 * UIManager's shared totals, so they must be current before the card is enabled; the entrance then
 * runs as separate move and stretch tweens.
 */
#include "game/gui/card_ui.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/gui/ui_manager.h"
#include "platform/camera/screen.h"
#include "platform/tween/tweens.h"

namespace OrvikGUI {

namespace {
constexpr float kRiseSeconds = 0.3f;
constexpr float kSnapSeconds = 0.02f;
constexpr float kSpringDelay = 0.2f;
constexpr float kSpringSeconds = 1.0f;
constexpr float kThinX = 0.4f;
}  // namespace

std::string CardUI::ScoreText(float score) {
    // The shortest form that reads back as the same float: 12 -> "12", 2.5 -> "2.5".
    char buffer[64];
    // Whole numbers are printed apart because the loop below would stop at "1.2e+03" for 1200.
    if (std::isfinite(score) && score == std::trunc(score) && std::fabs(score) < 1e9f) {
        std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(score));
        return std::string("SCORE ") + buffer;
    }
    // For 2.5 one digit gives "2", which reads back differently, and two give "2.5". Nine digits
    // are enough for any float; NaN equals nothing, so it needs its own way out.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(score));
        if (std::strtof(buffer, nullptr) == score || std::isnan(score)) break;
    }
    return std::string("SCORE ") + buffer;
}

void CardUI::Awake() {
    endPos = glm::vec3(0.0f);
    scaleTween.BindTo(gameObject());
}

void CardUI::OnEnable() {
    ShowScore();
    ShowStars();
    MoveToEnd();
}

void CardUI::ShowScore() {
    scoreLabel->text = ScoreText(UIManager::totalScore);
}

void CardUI::ShowStars() {
    for (size_t i = 0; i < stars.size(); ++i) {
        // A total of 3 shows stars 0, 1 and 2.
        if (static_cast<float>(i) < UIManager::totalStar)
            stars[i]->DelayShow();
        else
            stars[i]->Hide();
    }
}

void CardUI::MoveToEnd() {
    engine::Transform& tf = transform();
    // The jump below the screen comes first so that the move starts there: a height of 1080 gives
    // y = -2160.
    tf.SetLocalPosition(glm::vec3(0.0f, -2.0f * static_cast<float>(engine::Screen::height()), 0.0f));
    engine::Tweens::MoveLocal(&tf, endPos, kRiseSeconds).setEase(engine::Ease::OutSine);
    if (engine::TweenDescr snap = scaleTween.LeanToX(kThinX)) snap.setTime(kSnapSeconds);
    // The spring waits 0.2 s, well past the 0.02 s snap, and ends at 1.2 s, after the card has
    // come to rest at 0.3 s.
    if (engine::TweenDescr spring = scaleTween.LeanToX(1.0f))
        spring.setDelay(kSpringDelay).setTime(kSpringSeconds).setEase(engine::Ease::OutElastic);
}

}  // namespace OrvikGUI
