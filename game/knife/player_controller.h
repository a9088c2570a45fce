// PlayerController: turns the finger into the state of the knife and runs fever mode.
//
// Pressing lowers the knife and switches its volume on; releasing lifts it and switches the
// volume off, or, while the fever bar is full, starts a fever of feverDuration seconds instead.
// During a fever the knife stays down (a press changes nothing), the player runs at the fever
// speed, the camera pulls back and walls are knocked away. The controller is authored disabled;
// the first touch of the level enables it (CheckFirstTouch). It is the only raiser of
// EnterFever and ExitFever, and the only place where a cut charges the fever bar.
#pragma once

#include "core/tween_id.h"
#include "platform/scene/component.h"

namespace engine {
class ParticleSystem;
}

class PlayerMovement;
class ShockWave;
class SliceCollider;
class SlicerAnimation;

class PlayerController : public engine::Behaviour {
  public:
    // ---- Authored ----
    /// The knife's trigger volume.
    engine::Ref<SliceCollider> collider;
    /// The player's forward movement, authored disabled.
    engine::Ref<PlayerMovement> movement;
    /// The knife's lift and lower animation.
    engine::Ref<SlicerAnimation> slicerAnimation;
    /// The forward shock wave.
    engine::Ref<::ShockWave> shockWave;
    /// Speed lines shown during a fever.
    engine::Ref<engine::ParticleSystem> speedLine;
    /// Seconds one fever lasts.
    float feverDuration = 2.0f;

    /// True while the fever timer runs: from the moment a release stores it until it completes.
    bool inFever() const { return feverTween.isTweening(); }

    /// The per-frame touch step: a press lowers the knife (nothing during a fever), a release
    /// lifts it or starts a fever when the bar is full.
    void HandleTouch();

    /// Sends the shock wave from the player's position. No game event calls this; it is kept
    /// for content and tools.
    void ShockWave();

    /// Listens for Sliced, LevelFail and LevelComplete, in that order.
    void Awake() override;
    /// Starts the forward movement.
    void Start() override;
    void Update() override { HandleTouch(); }

  private:
    void SetKnifeDown(bool state);
    /// Lifts the knife unless the finger is on the screen.
    void CheckKnifeUp();
    /// Starts a fever unless one is running; the knife stays as it is.
    void EnterFever();
    void OnEnterFever();
    void OnExitFever();
    void OnSliced();
    void OnLevelFail();
    void OnLevelComplete();

    TweenID feverTween;
};
