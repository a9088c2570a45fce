// GameUtil: the utility library's static toolbox.
//
// Tag tests for contacts, playing a sound effect, freezing rigid bodies, vector and range arithmetic,
// transform snapshots and smoothing, two ready-made tweens (look-at and spin), colour and gradient edits,
// scene loading, persistent singleton objects and UI pointer tests. Ranges are 2-component vectors (x the
// lower end, y the upper end) and are never reordered.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/base/color.h"
#include "platform/base/errors.h"
#include "platform/base/random.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween_descr.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider;
struct Collision;
class RectTransform;
}  // namespace engine

/// A snapshot of a transform's pose.
struct TransformData {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
};

/// Which axes of a rigid body were frozen.
struct RigidbodyData {
    engine::RigidbodyConstraints constraints = engine::RigidbodyConstraints::None;
};

class GameUtil {
  public:
    GameUtil() = delete;

    // ---- Tags and contacts ----
    static bool Is(const engine::Collider& collider, const std::string& tag);
    static bool IsNot(const engine::Collider& collider, const std::string& tag) { return !Is(collider, tag); }
    static bool Is(const engine::Collision& collision, const std::string& tag);
    static bool IsNot(const engine::Collision& collision, const std::string& tag) {
        return !Is(collision, tag);
    }

    // ---- Sound ----
    /// Audio::Play: plays `clip` once on the global audio source and returns that source.
    static engine::AudioSource& Play(const std::shared_ptr<engine::AudioClip>& clip);

    // ---- Vectors ----
    static glm::vec3 SetX(glm::vec3 v, float x) { return {x, v.y, v.z}; }
    static glm::vec3 SetY(glm::vec3 v, float y) { return {v.x, y, v.z}; }
    static glm::vec3 SetZ(glm::vec3 v, float z) { return {v.x, v.y, z}; }
    /// Squared length above 1e-15.
    static bool NotZeroMagnitue(glm::vec3 v) { return glm::dot(v, v) > 1e-15f; }
    static bool NotZeroMagnitue(glm::vec2 v) { return glm::dot(v, v) > 1e-15f; }
    static bool HigherThan(glm::vec3 origin, glm::vec3 compare) { return origin.y > compare.y; }
    static bool LowerThan(glm::vec3 origin, glm::vec3 compare) { return origin.y < compare.y; }
    /// |input - compare| < torrence (strict).
    static bool IsNear(float input, float compare, float torrence);
    /// min < input < max (both strict).
    static bool InRangeX(float input, float min, float max) { return min < input && input < max; }
    /// `orgVec` turned by `amount` degrees about the axis that `direction` picks (see the table in
    /// game_util.cpp); a direction that is none of the six unit axes picks right.
    static glm::vec3 Rotate(glm::vec3 orgVec, glm::vec3 direction, float amount);
    static glm::vec3 Rotate90(glm::vec3 orgVec, glm::vec3 direction) {
        return Rotate(orgVec, direction, 90.0f);
    }
    /// A uniform random point in the disc of radius `magnitute` in the XZ (XY, YZ) plane.
    static glm::vec3 RandomInCircleXZ(float magnitute);
    static glm::vec3 RandomInCircleXY(float magnitute);
    static glm::vec3 RandomInCircleYZ(float magnitute);

    // ---- Ranges ----
    /// `input`'s place in `range` (clamped, 0 for an empty range) carried over to `toRange`.
    static float Remap(glm::vec2 range, float input, glm::vec2 toRange);
    /// range.x + (range.y - range.x) * percent, clamped to the range.
    static float ClampLerp(glm::vec2 range, float percent);
    static float Clamp(glm::vec2 range, float input);
    static float Max(glm::vec2 range) { return range.y; }
    static float Min(glm::vec2 range) { return range.x; }
    /// A random float in the range, both ends included.
    static float Random(glm::vec2 range) { return engine::Random::Range(range.x, range.y); }
    /// A random element; throws OutOfRangeError for an empty list.
    template <class T>
    static const T& Random(std::span<const T> items) {
        if (items.empty())
            throw engine::OutOfRangeError("GameUtil.Random: the list is empty; give it items first");
        return items[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(items.size())))];
    }
    template <class T>
    static const T& Random(const std::vector<T>& items) {
        return Random(std::span<const T>(items));
    }

    // ---- Transforms and tweens ----
    static TransformData Copy(const engine::Transform& tf);
    /// Local position, rotation and scale from the snapshot, in that order.
    static void RestoreLocal(engine::Transform& tf, const TransformData& data);
    /// Re-parents under `parent`, then zeroes the local pose (scale one).
    static void SetAsChild(engine::GameObject& go, engine::Transform& parent);
    /// Destroys every child's scene object, last child first (deferred).
    static void DestroyAllChildren(engine::Transform& parent);
    /// Frame-rate-independent approach: k = clamp01(frame time x lerpSpeed).
    static void LerpPosition(engine::Transform& tf, glm::vec3 targetPos, float lerpSpeed);
    static void LerpScale(engine::Transform& tf, glm::vec3 targetScale, float lerpSpeed);
    static void LerpRotation(engine::Transform& tf, glm::quat rotation, float lerpSpeed);
    static void LerpRotation(engine::Transform& tf, glm::vec3 direction, float lerpSpeed);
    /// A 1 s tween turning `tf` from its rotation now to face `target` (both fixed now).
    static engine::TweenDescr TweenLookAt(engine::Transform& tf, glm::vec3 target);
    /// amount x 360 degrees about a local axis over 0.8 s, ease-in-out-cubic.
    static engine::TweenDescr Spin(engine::GameObject& go, glm::vec3 aroundAxis, float amount);
    static engine::TweenDescr SpinX(engine::GameObject& go, float amount) {
        return Spin(go, {1, 0, 0}, amount);
    }
    static engine::TweenDescr SpinY(engine::GameObject& go, float amount) {
        return Spin(go, {0, 1, 0}, amount);
    }
    static engine::TweenDescr SpinZ(engine::GameObject& go, float amount) {
        return Spin(go, {0, 0, 1}, amount);
    }
    static engine::TweenDescr SpinX(engine::Transform& tf, float amount) {
        return SpinX(*tf.gameObject(), amount);
    }
    static engine::TweenDescr SpinY(engine::Transform& tf, float amount) {
        return SpinY(*tf.gameObject(), amount);
    }
    static engine::TweenDescr SpinZ(engine::Transform& tf, float amount) {
        return SpinZ(*tf.gameObject(), amount);
    }
    /// A spin that repeats linearly for ever.
    static engine::TweenDescr AutoSpinX(engine::Transform& tf, float amount);
    static engine::TweenDescr AutoSpinY(engine::Transform& tf, float amount);
    static engine::TweenDescr AutoSpinZ(engine::Transform& tf, float amount);

    // ---- Rigid bodies and physics ----
    static RigidbodyData SaveData(const engine::Rigidbody& rb) { return {rb.constraints()}; }
    static void Freeze(engine::Rigidbody& rb) { rb.SetConstraints(engine::RigidbodyConstraints::FreezeAll); }
    /// The saved constraints, or none at all when nothing was saved.
    static void UnFreeze(engine::Rigidbody& rb, std::optional<RigidbodyData> data = std::nullopt);
    /// Fixed physics step = time scale x 0.02 s.
    static void UpdatePhysicsTimeScale();

    // ---- Colours and gradients ----
    /// The opposite hue, fully opaque.
    static glm::vec4 Negetive(glm::vec4 color);
    static glm::vec4 GetColor(const engine::Gradient& gradient, int idx);
    static glm::vec4 GetStart(const engine::Gradient& gradient) { return GetColor(gradient, 0); }
    static glm::vec4 GetEnd(const engine::Gradient& gradient);
    /// Sets key `idx`'s colour, keeping its time.
    static void SetColor(engine::Gradient& gradient, int idx, glm::vec4 color);
    static void SetStart(engine::Gradient& gradient, glm::vec4 color) { SetColor(gradient, 0, color); }
    static void SetEnd(engine::Gradient& gradient, glm::vec4 color);

    // ---- Scenes, singletons and UI ----
    /// Loads the active scene again by its name.
    static void ReloadScene();
    /// Loads the scene called `sceneName`, replacing the loaded one.
    static void OpenScene(const std::string& sceneName);
    /// An empty object at the origin that survives scene loads.
    static engine::GameObject& NewSingleton(const std::string& name);
    /// An object holding a new T, named "~" + T's full type name, surviving scene loads.
    template <class T>
    static T& NewSingleton() {
        engine::GameObject& go = NewSingleton(std::string("~"));
        T& component = go.AddComponent<T>();
        go.name = "~" + component.FullTypeName();
        return component;
    }
    template <class T>
    static T& GetOrAddComponent(engine::GameObject& go) {
        if (T* existing = go.GetComponent<T>()) return *existing;
        return go.AddComponent<T>();
    }
    /// Whether a screen point (pixels) lies inside a UI rectangle.
    static bool ContainPoint(const engine::RectTransform& rect, glm::vec2 point);
    static bool ContainMousePos(const engine::RectTransform& rect);
    /// Whether the pointer is over any UI element that catches it.
    static bool IsPointerOverUI();
};
