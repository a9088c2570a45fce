/*
 * Composes the sweep and the blink from the base class's two edge tweens, overriding their time,
 * delay and easing.
 */
#include "harvo_runtime/shiny_shader.h"

#include "core/tween_ext.h"
#include "platform/scene/game_object.h"
#include "platform/tween/ease.h"

void ShinyShader::Start() {
    // An effect called for before the first frame (on an object authored hidden) keeps running.
    if (edgeATween.isNotTweening() && edgeBTween.isNotTweening()) Hide();
}

void ShinyShader::Shine() {
    gameObject().SetActive(true);
    const float time = shinyDuration / timeScale;
    // The different easings open the band: halfway through, EDGE_1 is near 0.29 and EDGE_2 near
    // 0.71.
    EdgeStart(0.0f, 1.0f).setTime(time).setEase(engine::Ease::InSine);
    EdgeEnd(0.0f, 1.0f).setTime(time).setEase(engine::Ease::OutSine);
}

void ShinyShader::Blink() {
    gameObject().SetActive(true);
    const float delay = contrastDelay / timeScale;
    const float time = blinkDuration / timeScale;
    EdgeStart(0.0f, blinkMidPos).setDelay(delay).setTime(time).setEase(engine::Ease::OutExpo);
    EdgeEnd(1.0f, blinkMidPos).setDelay(delay).setTime(time).setEase(engine::Ease::OutExpo);
}

void ShinyShader::ShinyAndBlink() {
    Shine();
    // With the defaults Blink is called at 0.44 s and its own delay holds the closing until 0.58
    // s.
    TweenExt::After(this, (shinyDuration + contrastDelay) / timeScale, &ShinyShader::Blink);
}
