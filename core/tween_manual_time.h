// TweenManualTime: the hidden stepper behind stop-motion tweens.
//
// Tweens switched to manual time stand still, then jump by deltaTime once every deltaTime
// seconds of real time: the stepper sets the library's manual delta to deltaTime for
// exactly one library update per step and to 0 otherwise. One per process.
#pragma once

#include "platform/scene/component.h"

class TweenManualTime : public engine::Behaviour {
  public:
    /// Step length, and the real time between steps, in seconds.
    static float deltaTime;
    /// The live stepper, or empty.
    static engine::Ref<TweenManualTime> instance;

    /// Makes sure a stepper exists: a new scene object "~TweenManualTime" that survives scene loads.
    static void LazyInit();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

  private:
    enum class Phase { Idle, Waiting, Stepping };
    Phase phase = Phase::Idle;
    float waitStart = 0.0f;

    void BeginWait();
};
