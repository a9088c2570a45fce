/*
 * Gives typed access to the highlight's shader properties and runs the tweens that move its edges.
 * Every read or write goes through Mat, which fetches the renderer and material once and keeps
 * them. Both edge calls end in Edge, which differs between them just in the property name and the
 * tween id it is given.
 */
#include "harvo_runtime/shiny_shader_base.h"

#include "core/tween_ext.h"
#include "platform/base/errors.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/scene/game_object.h"

// The result is dropped on purpose: the call makes a missing renderer fail at wake instead of at
// the first effect.
void ShinyShaderBase::Awake() {
    Mat();
}

engine::Material& ShinyShaderBase::Mat() const {
    // Taken on first use too: an object authored hidden has not woken when a property is set.
    if (mainMat == nullptr) {
        mainRenderer = gameObject().GetComponent<engine::Renderer>();
        // Throws before mainMat is set, so a later call looks for the renderer again.
        if (mainRenderer == nullptr)
            throw engine::NullReferenceError(DebugName() + ": the highlight needs a renderer on its object");
        mainMat = mainRenderer->material();
    }
    return *mainMat;
}

float ShinyShaderBase::edgeStart() const {
    return Mat().GetFloat(EDGE_1);
}
void ShinyShaderBase::SetEdgeStart(float value) {
    Mat().SetFloat(EDGE_1, value);
}
float ShinyShaderBase::edgeEnd() const {
    return Mat().GetFloat(EDGE_2);
}
void ShinyShaderBase::SetEdgeEnd(float value) {
    Mat().SetFloat(EDGE_2, value);
}
float ShinyShaderBase::texOffset() const {
    return Mat().GetFloat(TEXTURE_OFFSET);
}
void ShinyShaderBase::SetTexOffset(float value) {
    Mat().SetFloat(TEXTURE_OFFSET, value);
}
float ShinyShaderBase::texRotation() const {
    return Mat().GetFloat(TEXTURE_ROTATION);
}
void ShinyShaderBase::SetTexRotation(float value) {
    Mat().SetFloat(TEXTURE_ROTATION, value);
}
glm::vec4 ShinyShaderBase::mainColor() const {
    return Mat().GetColor(MAIN_COLOR);
}
void ShinyShaderBase::SetMainColor(glm::vec4 value) {
    Mat().SetColor(MAIN_COLOR, value);
}

engine::TweenDescr ShinyShaderBase::Edge(std::string_view property, float startV, float endV,
                                         TweenID& tweenId) {
    // Written at once, so the start value already shows while a delay set by the caller is
    // running.
    Mat().SetFloat(property, startV);
    const engine::TweenDescr descr =
        TweenExt::Tween(this, startV, endV)
            .setOnUpdate(TweenExt::Bound(
                this,
                [property](ShinyShaderBase& shader, float value) { shader.Mat().SetFloat(property, value); }))
            .setOnComplete(TweenExt::Bound(this, &ShinyShaderBase::Hide));
    // The descriptor goes back to the caller, which can still chain its own time, delay and
    // easing.
    return TweenExt::setTweenId(descr, tweenId);
}

engine::TweenDescr ShinyShaderBase::EdgeStart(float startV, float endV) {
    return Edge(EDGE_1, startV, endV, edgeATween);
}

engine::TweenDescr ShinyShaderBase::EdgeEnd(float startV, float endV) {
    return Edge(EDGE_2, startV, endV, edgeBTween);
}

// Both edge tweens complete into this, so the edge that finishes first already hides the object.
void ShinyShaderBase::Hide() {
    gameObject().SetActive(false);
}
