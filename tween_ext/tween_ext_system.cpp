/*
 * Starts tweens that change materials, sprite renderers and rigid bodies through update callbacks.
 * A public method checks its target, reads the starting value, starts a tween of
 * kValueTweenSeconds and attaches a callback that finds the target again at each update, doing
 * nothing once it is gone. Short forms fill in a default property or build a target position and
 * pass it on, so the material, sprite and body groups each end in a few shared helpers. Body moves
 * all end in TweenMove, the one place that keeps state between updates.
 */
#include "tween_ext/tween_ext_system.h"

#include <algorithm>
#include <any>
#include <string>

#include "core/tween_ext.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/tween/tween_engine.h"
#include "platform/tween/tweens.h"
#include "tween_ext/tween_ext_forms.h"

using engine::TweenDescr;
using tween_forms::kValueTweenSeconds;
using tween_forms::WithAlpha;

namespace {

// Passed to Need with the operation name, so a missing target is reported against this class.
constexpr const char* kFamily = "TweenExtSystem";

// Works on its own copy and returns it, so the caller's vector is untouched: (1, 2, 3) with axis 1
// and value 9 gives (1, 9, 3). The axis must be 0, 1 or 2.
glm::vec3 WithComponent(glm::vec3 v, int axis, float value) {
    v[axis] = value;
    return v;
}

// The reference is meant for reading the starting value during the call. Callbacks must not keep
// it; they hold a weak pointer and lock it instead.
engine::Material& NeedMaterial(const TweenExtSystem::MaterialPtr& material, const char* operation) {
    return tween_forms::Need(material.get(), kFamily, operation);
}

// The weak pointer keeps a running tween from prolonging the material's life. The property name is
// an owned string because callers receive a string_view, whose characters may be gone by the time
// an update runs.
TweenDescr MaterialColor(const TweenExtSystem::MaterialPtr& material, std::string property, glm::vec4 from,
                         glm::vec4 to) {
    std::weak_ptr<engine::Material> held = material;
    return engine::Tweens::Color(engine::TweenEngine::SharedOwner(), from, to, kValueTweenSeconds)
        .setOnUpdateColor([held, property](glm::vec4 color) {
            if (auto m = held.lock()) m->SetColor(property, color);
        });
}

// Does not check the material itself: a null pointer would give a tween whose updates all do
// nothing. Callers therefore go through NeedMaterial first.
TweenDescr MaterialFloat(const TweenExtSystem::MaterialPtr& material, std::string property, float from,
                         float to) {
    std::weak_ptr<engine::Material> held = material;
    return engine::Tweens::Value(engine::TweenEngine::SharedOwner(), from, to, kValueTweenSeconds)
        .setOnUpdate([held, property](float value) {
            if (auto m = held.lock()) m->SetFloat(property, value);
        });
}

// The locked pointer lives until write returns, so the material cannot be destroyed in the middle
// of a write. The write callable must own whatever it captures, since it runs long after the call.
template <class Write>
TweenDescr MaterialVector2(const TweenExtSystem::MaterialPtr& material, glm::vec2 from, glm::vec2 to,
                           Write write) {
    std::weak_ptr<engine::Material> held = material;
    return engine::Tweens::Value(engine::TweenEngine::SharedOwner(), from, to, kValueTweenSeconds)
        .setOnUpdateVector2([held, write](glm::vec2 value) {
            if (auto m = held.lock()) write(*m, value);
        });
}

// Searches the hierarchy afresh at every update, so a renderer added during the tween is coloured
// from the next update on. The cost grows with the number of children.
void ColorSprites(engine::GameObject& go, glm::vec4 color) {
    for (engine::SpriteRenderer* sprite : go.GetComponentsInChildren<engine::SpriteRenderer>(true))
        sprite->color = color;
}

// The start colour is taken from this sprite alone, yet every renderer found under its object
// receives the tweened value. A blue child of a red sprite therefore drops its blue at the first
// update and follows the parent's colour from there.
TweenDescr SpriteColor(engine::SpriteRenderer& sprite, glm::vec4 to) {
    const engine::Ref<engine::GameObject> owner(&sprite.gameObject());
    return engine::Tweens::Color(&sprite.gameObject(), sprite.color, to, kValueTweenSeconds)
        .setOnUpdateColor([owner](glm::vec4 color) {
            if (engine::GameObject* go = owner.Get()) ColorSprites(*go, color);
        });
}

}  // namespace

TweenDescr TweenExtSystem::TweenColor(const MaterialPtr& material, glm::vec4 to) {
    return TweenColor(material, engine::kBaseColor, to);
}

// The current colour is read through the checked reference, so a null material throws before any
// tween exists.
TweenDescr TweenExtSystem::TweenColor(const MaterialPtr& material, std::string_view property, glm::vec4 to) {
    const glm::vec4 from = NeedMaterial(material, "TweenColor").GetColor(property);
    return MaterialColor(material, std::string(property), from, to);
}

TweenDescr TweenExtSystem::TweenAlpha(const MaterialPtr& material, float to) {
    return TweenAlpha(material, engine::kBaseColor, to);
}

TweenDescr TweenExtSystem::TweenAlpha(const MaterialPtr& material, glm::vec2 range) {
    return TweenAlpha(material, engine::kBaseColor, range);
}

// Alpha is tweened as part of a full colour, so updates write all four channels. An RGB change
// made to the same property while the tween runs is overwritten.
TweenDescr TweenExtSystem::TweenAlpha(const MaterialPtr& material, std::string_view property, float to) {
    const glm::vec4 from = NeedMaterial(material, "TweenAlpha").GetColor(property);
    return MaterialColor(material, std::string(property), from, WithAlpha(from, to));
}

// Builds the end-value tween towards range.y, then replaces its starting alpha with range.x. The
// colour is still read from the material, because the other channels are needed.
TweenDescr TweenExtSystem::TweenAlpha(const MaterialPtr& material, std::string_view property,
                                      glm::vec2 range) {
    return TweenExt::setFromAlpha(TweenAlpha(material, property, range.y), range.x);
}

TweenDescr TweenExtSystem::TweenFloat(const MaterialPtr& material, std::string_view property, float to) {
    const float from = NeedMaterial(material, "TweenFloat").GetFloat(property);
    return MaterialFloat(material, std::string(property), from, to);
}

// The check's result is dropped on purpose: the start is given, so nothing is read, but without
// the check a null material would pass silently into MaterialFloat.
TweenDescr TweenExtSystem::TweenFloat(const MaterialPtr& material, std::string_view property,
                                      glm::vec2 range) {
    NeedMaterial(material, "TweenFloat");
    return MaterialFloat(material, std::string(property), range.x, range.y);
}

// Only x and y of the stored vector seed the tween; z and w are replaced by 0 from the first
// update. A stored (1, 2, 3, 4) with a target of (5, 6) ends as (5, 6, 0, 0).
TweenDescr TweenExtSystem::TweenVector(const MaterialPtr& material, std::string_view property, glm::vec2 to) {
    const glm::vec4 now = NeedMaterial(material, "TweenVector").GetVector(property);
    const std::string name(property);
    return MaterialVector2(material, glm::vec2(now), to, [name](engine::Material& m, glm::vec2 v) {
        m.SetVector(name, glm::vec4(v, 0.0f, 0.0f));
    });
}

// Builds its tween directly because MaterialVector2 handles only two components. Here x, y and z
// are tweened and w becomes 0.
TweenDescr TweenExtSystem::TweenVector(const MaterialPtr& material, std::string_view property, glm::vec3 to) {
    const glm::vec4 now = NeedMaterial(material, "TweenVector").GetVector(property);
    std::weak_ptr<engine::Material> held = material;
    const std::string name(property);
    return engine::Tweens::Value(engine::TweenEngine::SharedOwner(), glm::vec3(now), to, kValueTweenSeconds)
        .setOnUpdateVector3([held, name](glm::vec3 v) {
            if (auto m = held.lock()) m->SetVector(name, glm::vec4(v, 0.0f));
        });
}

// The name is copied into the lambda for the same lifetime reason as in MaterialColor.
TweenDescr TweenExtSystem::TweenTextureScale(const MaterialPtr& material, std::string_view property,
                                             glm::vec2 to) {
    const glm::vec2 now = NeedMaterial(material, "TweenTextureScale").GetTextureScale(property);
    const std::string name(property);
    return MaterialVector2(material, now, to,
                           [name](engine::Material& m, glm::vec2 v) { m.SetTextureScale(name, v); });
}

TweenDescr TweenExtSystem::TweenTextureOffset(const MaterialPtr& material, std::string_view property,
                                              glm::vec2 to) {
    const glm::vec2 now = NeedMaterial(material, "TweenTextureOffset").GetTextureOffset(property);
    const std::string name(property);
    return MaterialVector2(material, now, to,
                           [name](engine::Material& m, glm::vec2 v) { m.SetTextureOffset(name, v); });
}

TweenDescr TweenExtSystem::TweenTextureScale(const MaterialPtr& material, glm::vec2 to) {
    return TweenTextureScale(material, engine::kBaseMap, to);
}

TweenDescr TweenExtSystem::TweenTextureOffset(const MaterialPtr& material, glm::vec2 to) {
    return TweenTextureOffset(material, engine::kBaseMap, to);
}

TweenDescr TweenExtSystem::TweenColor(engine::SpriteRenderer* sprite, glm::vec4 to) {
    return SpriteColor(tween_forms::Need(sprite, kFamily, "TweenColor"), to);
}

// Changes alpha through SpriteColor, so the renderers of the children receive this sprite's RGB as
// well as the tweened alpha.
TweenDescr TweenExtSystem::TweenAlpha(engine::SpriteRenderer* sprite, float to) {
    engine::SpriteRenderer& target = tween_forms::Need(sprite, kFamily, "TweenAlpha");
    return SpriteColor(target, WithAlpha(target.color, to));
}

// The body travels d = to - start at the constant speed d / duration, whatever the ease: each update
// moves it by d x (frame time / current duration). A move-position lands only at the next physics
// step, so updates that come before it build on the position already asked for instead of
// overwriting it.
TweenDescr TweenExtSystem::TweenMove(engine::Rigidbody* body, glm::vec3 to) {
    engine::Rigidbody& target = tween_forms::Need(body, kFamily, "TweenMove");
    const glm::vec3 start = target.position();
    const glm::vec3 direction = to - start;
    const engine::Ref<engine::Rigidbody> held(&target);
    // Kept behind a shared pointer so that the values survive from one update to the next and
    // copies of the callback work on the same record.
    struct Pending {
        glm::vec3 seen;     // the physics position at the last update
        glm::vec3 planned;  // where that update asked the body to go
    };
    // Both fields begin at the start position, so a first update that comes before the body has
    // moved builds on the start.
    auto pending = std::make_shared<Pending>(Pending{start, start});
    // The tween supplies the timing and the lifetime only; the callback ignores the interpolated
    // position, which is why the ease has no effect on the path.
    TweenDescr descr = engine::Tweens::Value(&target.gameObject(), start, to, kValueTweenSeconds);
    TweenExt::setOnUpdateParmaSelf(descr);
    descr.setOnUpdateVector3([held, direction, pending](glm::vec3, const std::any& param) {
        engine::Rigidbody* moved = held.Get();
        const TweenDescr* self = std::any_cast<TweenDescr>(&param);
        // Skips the update when the body is gone, when the parameter holds no descriptor, or when
        // that descriptor tests false; the duration needed below can only come from it.
        if (moved == nullptr || self == nullptr || !*self) return;
        // Read at every update, because the caller may set another duration on the descriptor
        // after this method has returned.
        const float duration = self->duration();
        // The fraction of the journey for this frame: 0.02 s of a 1 s tween gives 0.02, or 0.2
        // units of a 10 unit journey. The zero test avoids a division by zero, and the clamp
        // limits one long frame to the full distance.
        const float k =
            duration == 0.0f ? 0.0f : std::clamp(engine::Time::deltaTime() / duration, 0.0f, 1.0f);
        const glm::vec3 now = moved->position();
        // An unchanged position means no physics step has moved the body since the last update.
        // With a journey of 10 and k of 0.1, two updates at position 0 ask for 1, then 2; once the
        // body stands at 2, the next asks for 3. A body pushed elsewhere continues from where it
        // now is.
        const glm::vec3 base = now == pending->seen ? pending->planned : now;
        // Must follow the comparison above; stored earlier, it would always equal the current
        // position.
        pending->seen = now;
        pending->planned = base + direction * k;
        moved->MovePosition(pending->planned);
    });
    return descr;
}

// The other two coordinates are taken from the transform at the call, so a body at (1, 2, 3) sent
// to 5 heads for (5, 2, 3).
TweenDescr TweenExtSystem::TweenMoveX(engine::Rigidbody* body, float to) {
    engine::Rigidbody& b = tween_forms::Need(body, kFamily, "TweenMoveX");
    return TweenMove(&b, WithComponent(b.transform().position(), 0, to));
}

TweenDescr TweenExtSystem::TweenMoveY(engine::Rigidbody* body, float to) {
    engine::Rigidbody& b = tween_forms::Need(body, kFamily, "TweenMoveY");
    return TweenMove(&b, WithComponent(b.transform().position(), 1, to));
}

TweenDescr TweenExtSystem::TweenMoveZ(engine::Rigidbody* body, float to) {
    engine::Rigidbody& b = tween_forms::Need(body, kFamily, "TweenMoveZ");
    return TweenMove(&b, WithComponent(b.transform().position(), 2, to));
}

// The offset is along world axes and is added once, at the call, which fixes the destination.
TweenDescr TweenExtSystem::TweenMoveBy(engine::Rigidbody* body, glm::vec3 offset) {
    engine::Rigidbody& b = tween_forms::Need(body, kFamily, "TweenMoveBy");
    return TweenMove(&b, b.transform().position() + offset);
}

// A null body is caught in TweenMoveBy, so the error names that operation.
TweenDescr TweenExtSystem::TweenMoveByX(engine::Rigidbody* body, float offset) {
    return TweenMoveBy(body, {offset, 0.0f, 0.0f});
}
TweenDescr TweenExtSystem::TweenMoveByY(engine::Rigidbody* body, float offset) {
    return TweenMoveBy(body, {0.0f, offset, 0.0f});
}
TweenDescr TweenExtSystem::TweenMoveByZ(engine::Rigidbody* body, float offset) {
    return TweenMoveBy(body, {0.0f, 0.0f, offset});
}

// The facing is worked out once, at the call, so a body that turns during the tween still travels
// along the original straight line.
TweenDescr TweenExtSystem::TweenMoveLocalBy(engine::Rigidbody* body, glm::vec3 offset) {
    engine::Rigidbody& b = tween_forms::Need(body, kFamily, "TweenMoveLocalBy");
    const engine::Transform& tf = b.transform();
    const glm::quat facing = engine::LookRotation(tf.forward(), tf.up());
    return TweenMove(&b, tf.position() + facing * offset);
}

// The single-axis forms put the offset on one local axis and leave the turning and the null check
// to TweenMoveLocalBy.
TweenDescr TweenExtSystem::TweenMoveLocalByX(engine::Rigidbody* body, float offset) {
    return TweenMoveLocalBy(body, {offset, 0.0f, 0.0f});
}
TweenDescr TweenExtSystem::TweenMoveLocalByY(engine::Rigidbody* body, float offset) {
    return TweenMoveLocalBy(body, {0.0f, offset, 0.0f});
}
TweenDescr TweenExtSystem::TweenMoveLocalByZ(engine::Rigidbody* body, float offset) {
    return TweenMoveLocalBy(body, {0.0f, 0.0f, offset});
}
