#include "harvo_runtime/shiny_shader_base.h"

#include "core/tween_ext.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/scene/game_object.h"

void ShinyShaderBase::Awake() {
    mainRenderer = gameObject().GetComponent<engine::Renderer>();
    if (mainRenderer != nullptr) mainMat = mainRenderer->material();
}

float ShinyShaderBase::edgeStart() const {
    return mainMat->GetFloat(EDGE_1);
}
void ShinyShaderBase::SetEdgeStart(float value) {
    mainMat->SetFloat(EDGE_1, value);
}
float ShinyShaderBase::edgeEnd() const {
    return mainMat->GetFloat(EDGE_2);
}
void ShinyShaderBase::SetEdgeEnd(float value) {
    mainMat->SetFloat(EDGE_2, value);
}
float ShinyShaderBase::texOffset() const {
    return mainMat->GetFloat(TEXTURE_OFFSET);
}
void ShinyShaderBase::SetTexOffset(float value) {
    mainMat->SetFloat(TEXTURE_OFFSET, value);
}
float ShinyShaderBase::texRotation() const {
    return mainMat->GetFloat(TEXTURE_ROTATION);
}
void ShinyShaderBase::SetTexRotation(float value) {
    mainMat->SetFloat(TEXTURE_ROTATION, value);
}
glm::vec4 ShinyShaderBase::mainColor() const {
    return mainMat->GetColor(MAIN_COLOR);
}
void ShinyShaderBase::SetMainColor(glm::vec4 value) {
    mainMat->SetColor(MAIN_COLOR, value);
}

engine::TweenDescr ShinyShaderBase::Edge(std::string_view property, float startV, float endV,
                                         TweenID& tweenId) {
    mainMat->SetFloat(property, startV);
    // Held weakly: the component may go before its object, which owns the tween.
    const engine::Ref<ShinyShaderBase> self(this);
    const engine::TweenDescr descr = TweenExt::Tween(this, startV, endV)
                                         .setOnUpdate([self, property](float value) {
                                             if (self) self->mainMat->SetFloat(property, value);
                                         })
                                         .setOnComplete([self] {
                                             if (self) self->Hide();
                                         });
    return TweenExt::setTweenId(descr, tweenId);
}

engine::TweenDescr ShinyShaderBase::EdgeStart(float startV, float endV) {
    return Edge(EDGE_1, startV, endV, edgeATween);
}

engine::TweenDescr ShinyShaderBase::EdgeEnd(float startV, float endV) {
    return Edge(EDGE_2, startV, endV, edgeBTween);
}

void ShinyShaderBase::Hide() {
    gameObject().SetActive(false);
}
