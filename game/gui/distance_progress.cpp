/*
 * Measures how much of the way to the end is covered and shows it on a bar and two markers. The
 * measurers take the full distance once in Start and update progress every physics step; the
 * manager then pushes their values into the displays, which do no measuring of their own.
 */
#include "game/gui/distance_progress.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace OrvikGUI {

// With distance 100 and 25 left this gives (25 - 100) / (0 - 100) = 0.75. An object 120 away gives
// -0.2, clamped to 0. The zero check avoids dividing by zero.
float ProgressOf(float distance, float distanceToEnd) {
    if (distance == 0.0f) return 0.0f;
    return std::clamp((distanceToEnd - distance) / (0.0f - distance), 0.0f, 1.0f);
}

void DistanceProgress::Start() {
    distance = glm::distance(startPos->position(), endPos->position());
}

void DistanceProgress::FixedUpdate() {
    distanceToEnd = glm::distance(trackObj->position(), endPos->position());
    progress = ProgressOf(distance, distanceToEnd);
}

void NearEndProgress::Start() {
    distance = glm::distance(startPos->position(), endPos->position());
}

void NearEndProgress::FixedUpdate() {
    const glm::vec3 end = endPos->position();
    for (const engine::Ref<engine::Transform>& tracked : trackObjList) {
        distanceToEnd = glm::distance(tracked->position(), end);
        // Taking the maximum keeps the best value when every object falls back.
        progress = std::max(progress, ProgressOf(distance, distanceToEnd));
    }
}

void DistanceProgressBar::Start() {
    ShowRightNode();
}

void DistanceProgressBar::SetProgress(float _value) {
    fill = _value;
    OnProgressChange();
}

void DistanceProgressBar::OnProgressChange() {
    fillBar->SetFillAmount(fill);
    ShowRightNode();
}

void DistanceProgressBar::ShowRightNode() {
    rightNode->SetActive(fill >= 1.0f);
}

void DistanceIndicator::Start() {
    Capture();
}

// Keeps the marker's whole position, because Place changes only x and writes y and z back as
// captured here.
void DistanceIndicator::Capture() {
    _xMin = xMin->position().x;
    _xMax = xMax->position().x;
    indicatorPos = indicator->position();
    captured = true;
}

void DistanceIndicator::SetProgress(float _value) {
    progress = _value;
    Place(progress);
}

void DistanceIndicator::OnProgressChange() {
    Capture();
    Place(progress);
}

void DistanceIndicator::Place(float value) {
    if (!captured) Capture();
    const float v = std::clamp(value, 0.0f, 1.0f);
    // Ends at x 100 and 500 with progress 0.25 put the marker at 200.
    indicatorPos.x = _xMin + (_xMax - _xMin) * v;
    indicator->SetPosition(indicatorPos);
}

void DistanceProgressManager::FixedUpdate() {
    // Setting fill alone changes nothing on screen; the call after it refreshes the bar and the
    // end cap.
    progressBar->fill = distanceProgress->progress;
    progressBar->OnProgressChange();
    progressIndicator->SetProgress(distanceProgress->progress);
    nearEndIndicator->SetProgress(nearEndProgress->progress);
}

}  // namespace OrvikGUI
