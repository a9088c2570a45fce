// PointerGUI: a finger drawn over the screen where the player touches.
//
// On a press the overlay jumps to the touch, the fingertip presses down onto its shadow (0.06 s)
// and a ring bursts out under it; while the finger is held the overlay glides after the touch; on
// release the fingertip lifts (0.2 s, after 0.06 s), the ring fades, and 0.6 s after the lift the
// whole overlay hides unless another press came first. A press and a release in the same frame
// count as a press only: the finger stays down until the next release. It only displays: it reads
// the pointer and changes nothing in the game.
//
// The overlay sits on a screen-space canvas, where world positions are screen pixels.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/tween_id.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object.h"
#include "platform/ui/procedural_image.h"

class PointerGUI : public engine::Behaviour {
  public:
    /// Seconds of the fingertip's press, and the wait before it lifts.
    static constexpr float clickDownDuration = 0.06f;
    /// Seconds of the lift.
    static constexpr float kLiftSeconds = 0.2f;
    /// Seconds between the end of the lift and the hide.
    static constexpr float kHideDelay = 0.6f;
    /// Seconds of each part of the ring burst, and the wait before its colour changes.
    static constexpr float kBurstSeconds = 0.1f;
    /// Seconds of the ring's colour fade and of its stroke fade on release.
    static constexpr float kFadeColorSeconds = 0.2f;
    static constexpr float kFadeStrokeSeconds = 0.1f;

    /// The ring.
    engine::Ref<engine::GameObject> clickGrow;
    /// The ring's image: its colour, stroke width and fall-off are tweened.
    engine::Ref<engine::ProceduralImage> clickGrowImage;
    /// The fingertip picture.
    engine::Ref<engine::GameObject> fingerFace;
    /// The fingertip's shadow; its local position is where the fingertip presses down to.
    engine::Ref<engine::GameObject> fingerShadow;
    /// Smooth time (seconds) of the glide while held.
    float moveSmoothTime = 0.1f;
    /// Ring colour at the start of the burst, at its end (held while pressed), after the fade.
    glm::vec4 growStart{0.0f};
    glm::vec4 growMid{0.0f};
    glm::vec4 growEnd{0.0f};
    /// Ring stroke width at the start of the burst, at its end, after the fade.
    float growStrokeStart = 75.0f;
    float growStrokeMid = 5.0f;
    float growStrokeEnd = 0.0f;
    /// Ring fall-off at the start and the end of the burst.
    float growFallOffStart = 26.0f;
    float growFallOffEnd = 50.0f;

    /// The fingertip's lifted local position, read when the overlay starts.
    glm::vec3 fingerFaceLocalPos{0.0f};
    /// Velocity of the glide (pixels per second), carried between frames.
    glm::vec3 mouseVelocity{0.0f};
    /// The fingertip's press or lift.
    TweenID clickTween;
    /// The pending hide.
    TweenID delayDispearTween;
    TweenID clickGrowColorTween;
    TweenID clickGrowStrokeTween;
    TweenID clickGrowFallOffTween;

    void Start() override;
    void Update() override;

  private:
    void Press();
    void Hold();
    void Release();
    void RingBurst();
    void RingFade();
    void Show();
    void ScheduleHide();
    void Hide();
};
