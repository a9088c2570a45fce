/*
 * Runs a volume's weight through a float tween: the pointer is checked first, the tween is started
 * on the volume, and WriteWeight then attaches the callback that stores each value.
 */
#include "tween_ext/tween_ext_rendering.h"

#include "core/tween_ext.h"
#include "platform/post/volume.h"
#include "tween_ext/tween_ext_forms.h"

using engine::TweenDescr;

namespace {

// The closure looks the volume up through its Ref at every update, so updates with no volume left
// write nothing.
TweenDescr WriteWeight(engine::Volume& volume, TweenDescr descr) {
    const engine::Ref<engine::Volume> held(&volume);
    return descr.setOnUpdate([held](float value) {
        if (engine::Volume* v = held.Get()) v->weight = value;
    });
}

}  // namespace

TweenDescr TweenExtRendering::TweenWeight(engine::Volume* volume, float to) {
    engine::Volume& target = tween_forms::Need(volume, "TweenExtRendering", "TweenWeight");
    return WriteWeight(target, TweenExt::Tween(&target, target.weight, to));
}

TweenDescr TweenExtRendering::TweenWeight(engine::Volume* volume, glm::vec2 range) {
    engine::Volume& target = tween_forms::Need(volume, "TweenExtRendering", "TweenWeight");
    return WriteWeight(target, TweenExt::Tween(&target, range));
}
