#include "tween_ext/tween_ext_deform.h"

#include "core/tween_ext.h"
#include "platform/deform/deformable.h"
#include "platform/deform/deformers.h"
#include "platform/scene/object.h"
#include "tween_ext/tween_ext_forms.h"

namespace {

using engine::TweenDescr;

constexpr const char* kFamily = "TweenExtDeform";

// A float tween of one setting; the closure holds the deformer weakly, so a deformer destroyed
// before its object is simply no longer written.
template <class D, float D::*Member>
TweenDescr Setting(D* deformer, float from, float to) {
    const engine::Ref<D> held(deformer);
    return TweenExt::Tween(deformer, from, to).setOnUpdate([held](float value) {
        if (held) held.Get()->*Member = value;
    });
}

// The end-value form: from the setting read now.
template <class D, float D::*Member>
TweenDescr To(D* deformer, float to, const char* operation) {
    D& target = tween_forms::Need(deformer, kFamily, operation);
    return Setting<D, Member>(&target, target.*Member, to);
}

// The range form: from range.x, the setting not read.
template <class D, float D::*Member>
TweenDescr Range(D* deformer, glm::vec2 range, const char* operation) {
    tween_forms::Need(deformer, kFamily, operation);
    return Setting<D, Member>(deformer, range.x, range.y);
}

}  // namespace

void TweenExtDeform::ForceUpdate(engine::Deformable* deformable) {
    engine::Deformable& target = tween_forms::Need(deformable, kFamily, "ForceUpdate");
    target.Complete();
    target.ForceImmediateUpdate();
    target.PreSchedule();
    target.Schedule();
}

#define DEFORM_SETTING(Deformer, setting, Operation)                                             \
    TweenDescr TweenExtDeform::Operation(engine::Deformer* deformer, float to) {                 \
        return To<engine::Deformer, &engine::Deformer::setting>(deformer, to, #Operation);       \
    }                                                                                            \
    TweenDescr TweenExtDeform::Operation(engine::Deformer* deformer, glm::vec2 range) {          \
        return Range<engine::Deformer, &engine::Deformer::setting>(deformer, range, #Operation); \
    }
#include "tween_ext/tween_ext_deform_settings.h"
#undef DEFORM_SETTING
