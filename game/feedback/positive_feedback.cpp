/*
 * Start subscribes the handlers to the bus; each reward handler then moves its object to where the
 * player is at that moment, starts it and reports to the observer.
 */
#include "game/feedback/positive_feedback.h"

#include <glm/vec3.hpp>

#include "core/tween_ext.h"
#include "game/feedback/blip.h"
#include "game/feedback/rank_label.h"
#include "platform/scene/transform.h"

namespace {
constexpr float kBlipAhead = 1.5f;
constexpr glm::vec3 kWorldForward{0.0f, 0.0f, 1.0f};

// A function-local static is built on first use, so an observer can be set before any component
// exists, whatever the order of static initialisation.
std::function<void(const char*)>& ShownObserver() {
    static std::function<void(const char*)> observer;
    return observer;
}

void Shown(const char* what) {
    if (ShownObserver()) ShownObserver()(what);
}
}  // namespace

void PositiveFeedback::SetShownObserver(std::function<void(const char* shown)> observer) {
    ShownObserver() = std::move(observer);
}

void PositiveFeedback::Start() {
    TweenExt::Add(this, FirstSlice, &PositiveFeedback::OnFirstSlice);
    TweenExt::Add(this, AllSlice, &PositiveFeedback::OnAllSlice);
    for (const LeanEvent end : {LevelFail, LevelComplete})
        TweenExt::Add(this, end, &PositiveFeedback::OnRunEnd);
}

void PositiveFeedback::OnFirstSlice() {
    // The offset follows the world axis, not the player's facing: a player at z = 10 gets the blip
    // at z = 11.5.
    blip->transform().SetPosition(playerTF->position() + kBlipAhead * kWorldForward);
    blip->Play();
    Shown("ring");
}

void PositiveFeedback::OnAllSlice() {
    rankLabel->transform().SetPosition(playerTF->position());
    rankLabel->Show();
    Shown("label");
}

void PositiveFeedback::OnRunEnd() {
    rankLabel->Hide();
}
