// Distance progress: how far the player has come toward the finish, measured and displayed.
//
// Progress of a position p is 1 - d / D clamped to 0..1, where d is the straight-line (3D) distance
// from p to endPos and D that from startPos to endPos, measured at start; with D = 0 it is 0.
// DistanceProgress follows one object both ways; NearEndProgress keeps the best any listed object
// has reached. DistanceProgressManager copies the values into the bar and the two markers every
// physics step (in no fixed order with the measurers, so a display may lag by one step). The
// displays may sit on a panel that is still hidden while the manager already runs.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/ui/procedural_image.h"

namespace OrvikGUI {

/// 1 - distanceToEnd / distance clamped to 0..1; 0 when distance is 0.
float ProgressOf(float distance, float distanceToEnd);

class DistanceProgress : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> trackObj;
    engine::Ref<engine::Transform> startPos;
    engine::Ref<engine::Transform> endPos;

    float distance = 0.0f;
    float distanceToEnd = 0.0f;
    float progress = 0.0f;

    void Start() override;
    void FixedUpdate() override;
};

class NearEndProgress : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::Transform>> trackObjList;
    engine::Ref<engine::Transform> startPos;
    engine::Ref<engine::Transform> endPos;

    float distance = 0.0f;
    /// That of the last listed object at the last step.
    float distanceToEnd = 0.0f;
    /// Only ever grows.
    float progress = 0.0f;

    void Start() override;
    void FixedUpdate() override;
};

class DistanceProgressBar : public engine::Behaviour {
  public:
    engine::Ref<engine::ProceduralImage> fillBar;
    /// The end cap, shown exactly when fill is 1 or more.
    engine::Ref<engine::GameObject> rightNode;
    float fill = 0.0f;

    void SetProgress(float _value);
    /// Refreshes the bar and the end cap from fill (also run when fill is edited).
    void OnProgressChange();

    void Start() override;

  private:
    void ShowRightNode();
};

class DistanceIndicator : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> indicator;
    engine::Ref<engine::Transform> xMin;
    engine::Ref<engine::Transform> xMax;
    float progress = 0.0f;

    float _xMin = 0.0f;
    float _xMax = 0.0f;
    glm::vec3 indicatorPos{0.0f};

    /// Places the marker for `_value`. A marker placed before it has started (its panel still
    /// hidden) reads its ends and position first, so it never jumps to the origin.
    void SetProgress(float _value);
    /// Re-reads the end markers and the marker, then places it for progress (run when edited).
    void OnProgressChange();

    void Start() override;

  private:
    void Capture();
    void Place(float value);

    bool captured = false;
};

class DistanceProgressManager : public engine::Behaviour {
  public:
    engine::Ref<DistanceProgressBar> progressBar;
    engine::Ref<DistanceIndicator> progressIndicator;
    engine::Ref<DistanceIndicator> nearEndIndicator;
    engine::Ref<DistanceProgress> distanceProgress;
    engine::Ref<NearEndProgress> nearEndProgress;

    void FixedUpdate() override;
};

/// Authoring references only; nothing happens at run time.
class DistanceProgressEditor : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> player;
    std::vector<engine::Ref<engine::Transform>> playerList;
    engine::Ref<engine::Transform> startPos;
    engine::Ref<engine::Transform> endPos;
};

}  // namespace OrvikGUI
