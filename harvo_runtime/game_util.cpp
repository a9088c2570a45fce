/*
 * Gathers stateless helpers over the engine for contacts, vectors, ranges, transforms, colours,
 * scenes and UI. The Lerp functions move one frame's share per call, so they are meant to be
 * called every frame; the tween functions are called once and return a tween that runs by itself
 * and can be configured further. Gradient access by index passes through CheckKey, which throws
 * instead of reading outside the keys.
 */
#include "harvo_runtime/game_util.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "harvo_runtime/audio.h"
#include "platform/content/scene_manager.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"
#include "platform/tween/tweens.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_raycast.h"

namespace {

float Clamp01(float t) {
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}

// Lower bound first, then upper: a reversed range gives its lower end for everything below it.
float ClampTo(float value, float lower, float upper) {
    if (value < lower) return lower;
    if (value > upper) return upper;
    return value;
}

bool ApproximatelyEqual(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

void CheckKey(const std::vector<engine::Gradient::ColorKey>& keys, int idx) {
    if (idx < 0 || idx >= static_cast<int>(keys.size()))
        throw engine::OutOfRangeError("GameUtil: gradient key " + std::to_string(idx) +
                                      " does not exist (it has " + std::to_string(keys.size()) +
                                      " colour keys)");
}

}  // namespace

// ---- Tags and contacts ----

bool GameUtil::Is(const engine::Collider& collider, const std::string& tag) {
    return collider.gameObject().CompareTag(tag);
}

bool GameUtil::Is(const engine::Collision& collision, const std::string& tag) {
    return collision.gameObject().CompareTag(tag);
}

// ---- Vectors ----

bool GameUtil::IsNear(float input, float compare, float torrence) {
    return std::abs(input - compare) < torrence;
}

// Turns orgVec by amount degrees about an axis looked up from direction. For direction (0, 1, 0)
// the axis is z, so (1, 0, 0) turned by 90 becomes (0, 1, 0). The direction must be a unit vector
// along a main axis; anything else, such as (0, 0, 2), falls back to the x axis.
glm::vec3 GameUtil::Rotate(glm::vec3 orgVec, glm::vec3 direction, float amount) {
    struct Pick {
        glm::vec3 direction, axis;
    };
    static const Pick picks[] = {
        {{0, 0, 1}, {1, 0, 0}},   {{0, 0, -1}, {-1, 0, 0}}, {{0, 1, 0}, {0, 0, 1}},
        {{0, -1, 0}, {0, 0, -1}}, {{1, 0, 0}, {0, 1, 0}},   {{-1, 0, 0}, {0, -1, 0}},
    };
    glm::vec3 axis(1, 0, 0);
    for (const Pick& p : picks) {
        if (ApproximatelyEqual(direction, p.direction)) {
            axis = p.axis;
            break;
        }
    }
    return glm::angleAxis(glm::radians(amount), axis) * orgVec;
}

// The random point starts in the XY plane and is turned out of it before scaling. As it comes from
// a unit circle, m is the largest distance from the centre.
glm::vec3 GameUtil::RandomInCircleXZ(float m) {
    const glm::vec2 p = engine::Random::insideUnitCircle();
    return Rotate90(glm::vec3(p, 0.0f), glm::vec3(0, 0, 1)) * m;
}

glm::vec3 GameUtil::RandomInCircleXY(float m) {
    const glm::vec2 p = engine::Random::insideUnitCircle();
    return glm::vec3(p.x * m, p.y * m, 0.0f);
}

glm::vec3 GameUtil::RandomInCircleYZ(float m) {
    const glm::vec2 p = engine::Random::insideUnitCircle();
    return Rotate90(glm::vec3(p, 0.0f), glm::vec3(1, 0, 0)) * m;
}

// ---- Ranges ----

float GameUtil::Remap(glm::vec2 range, float input, glm::vec2 toRange) {
    // Equal input ends would divide by zero, so they give t = 0 and thus toRange.x. Otherwise,
    // input 5 in (0, 10) gives t = 0.5, which is 50 in (0, 100); input 15 is held at t = 1.
    const float t = range.x == range.y ? 0.0f : Clamp01((input - range.x) / (range.y - range.x));
    return ClampTo(toRange.x + (toRange.y - toRange.x) * t, toRange.x, toRange.y);
}

float GameUtil::ClampLerp(glm::vec2 range, float percent) {
    // percent is a fraction, not a number out of 100: in the range (2, 6), 0.25 gives 3, while 1.5
    // reaches 8 and is cut to 6.
    return ClampTo(range.x + (range.y - range.x) * percent, range.x, range.y);
}

float GameUtil::Clamp(glm::vec2 range, float input) {
    return ClampTo(input, range.x, range.y);
}

// ---- Transforms and tweens ----

TransformData GameUtil::Copy(const engine::Transform& tf) {
    return {tf.position(), tf.rotation(), tf.localPosition(), tf.localRotation(), tf.localScale()};
}

// Only the local values are put back, so the object lands relative to the parent it has now, not
// at the world position stored in data.
void GameUtil::RestoreLocal(engine::Transform& tf, const TransformData& data) {
    tf.SetLocalPosition(data.localPosition);
    tf.SetLocalRotation(data.localRotation);
    tf.SetLocalScale(data.localScale);
}

void GameUtil::SetAsChild(engine::GameObject& go, engine::Transform& parent) {
    engine::Transform& tf = go.transform();
    // The parent is set first, because the local values reset below are relative to it.
    tf.SetParent(&parent);
    tf.SetLocalPosition(glm::vec3(0.0f));
    tf.SetLocalEulerAngles(glm::vec3(0.0f));
    tf.SetLocalScale(glm::vec3(1.0f));
}

void GameUtil::DestroyAllChildren(engine::Transform& parent) {
    // Counts down so that the indices still to visit stay valid even if a destroyed child leaves
    // the list at once.
    for (int i = parent.childCount() - 1; i >= 0; --i)
        engine::Destroy(*parent.GetChild(i)->gameObject());
}

void GameUtil::LerpPosition(engine::Transform& tf, glm::vec3 targetPos, float lerpSpeed) {
    // The clamp prevents overshooting on a long frame: at lerpSpeed 10, a 0.02 s frame covers 0.2
    // of the remaining way, and a 0.5 s frame lands exactly on the target.
    const float k = Clamp01(engine::Time::deltaTime() * lerpSpeed);
    tf.SetPosition(tf.position() + (targetPos - tf.position()) * k);
}

void GameUtil::LerpScale(engine::Transform& tf, glm::vec3 targetScale, float lerpSpeed) {
    const float k = Clamp01(engine::Time::deltaTime() * lerpSpeed);
    tf.SetLocalScale(tf.localScale() + (targetScale - tf.localScale()) * k);
}

void GameUtil::LerpRotation(engine::Transform& tf, glm::quat rotation, float lerpSpeed) {
    tf.SetRotation(glm::slerp(tf.rotation(), rotation, Clamp01(engine::Time::deltaTime() * lerpSpeed)));
}

void GameUtil::LerpRotation(engine::Transform& tf, glm::vec3 direction, float lerpSpeed) {
    LerpRotation(tf, engine::LookRotation(direction), lerpSpeed);
}

engine::TweenDescr GameUtil::TweenLookAt(engine::Transform& tf, glm::vec3 target) {
    // Both rotations are fixed at the call, so the turn does not follow anything that moves during
    // its one second.
    const glm::quat from = tf.rotation();
    const glm::quat to = engine::LookRotation(glm::normalize(target - tf.position()));
    // The tween callback checks this reference on each update, so a transform destroyed mid-turn
    // is skipped.
    engine::Ref<engine::Transform> turned(&tf);
    return engine::Tweens::Value(tf.gameObject(), 0.0f, 1.0f, 1.0f).setOnUpdate([turned, from, to](float t) {
        if (turned) turned->SetRotation(glm::slerp(from, to, t));
    });
}

// amount counts full turns: 0.5 turns the object by 180 degrees in 0.8 s.
engine::TweenDescr GameUtil::Spin(engine::GameObject& go, glm::vec3 aroundAxis, float amount) {
    return engine::Tweens::RotateAroundLocal(&go.transform(), aroundAxis, amount * 360.0f, 0.8f)
        .setEase(engine::Ease::InOutCubic);
}

// Linear easing keeps the speed even across the endless repeats; an eased turn would slow down at
// every seam.
engine::TweenDescr GameUtil::AutoSpinX(engine::Transform& tf, float amount) {
    return SpinX(tf, amount).setEase(engine::Ease::Linear).setRepeat(-1);
}

engine::TweenDescr GameUtil::AutoSpinY(engine::Transform& tf, float amount) {
    return SpinY(tf, amount).setEase(engine::Ease::Linear).setRepeat(-1);
}

engine::TweenDescr GameUtil::AutoSpinZ(engine::Transform& tf, float amount) {
    return SpinZ(tf, amount).setEase(engine::Ease::Linear).setRepeat(-1);
}

// ---- Rigid bodies and physics ----

void GameUtil::UnFreeze(engine::Rigidbody& rb, std::optional<RigidbodyData> data) {
    // Without saved data all constraints are lifted; with it, the body gets back exactly the
    // constraints that were saved.
    rb.SetConstraints(data ? data->constraints : engine::RigidbodyConstraints::None);
}

void GameUtil::UpdatePhysicsTimeScale() {
    // Keeps one physics step per 0.02 real seconds: at time scale 0.5 the step becomes 0.01 game
    // seconds. It has to be called again after each change of the time scale.
    engine::Time::SetFixedDeltaTime(engine::Time::timeScale() * 0.02f);
}

// ---- Colours and gradients ----

glm::vec4 GameUtil::Negetive(glm::vec4 color) {
    glm::vec3 hsv = engine::RGBToHSV(color);
    // Moves the hue half way round the colour wheel, wrapping past 1: 0.7 becomes 0.2. Saturation
    // and brightness stay, so a grey remains grey.
    hsv.x = std::fmod(hsv.x + 0.5f, 1.0f);
    return engine::HSVToRGB(hsv);
}

glm::vec4 GameUtil::GetColor(const engine::Gradient& gradient, int idx) {
    CheckKey(gradient.colorKeys, idx);
    return glm::vec4(gradient.colorKeys[static_cast<size_t>(idx)].color, 1.0f);
}

glm::vec4 GameUtil::GetEnd(const engine::Gradient& gradient) {
    // An empty gradient asks for key -1, which CheckKey rejects with an exception.
    return GetColor(gradient, static_cast<int>(gradient.colorKeys.size()) - 1);
}

void GameUtil::SetColor(engine::Gradient& gradient, int idx, glm::vec4 color) {
    // Edits a copy and hands it back through SetKeys, so a bad index throws before the gradient is
    // touched. The alpha keys are passed on as they were, and the alpha of color is not used.
    std::vector<engine::Gradient::ColorKey> keys = gradient.colorKeys;
    CheckKey(keys, idx);
    keys[static_cast<size_t>(idx)].color = glm::vec3(color);
    gradient.SetKeys(std::move(keys), gradient.alphaKeys);
}

void GameUtil::SetEnd(engine::Gradient& gradient, glm::vec4 color) {
    SetColor(gradient, static_cast<int>(gradient.colorKeys.size()) - 1, color);
}

// ---- Scenes, singletons and UI ----

void GameUtil::ReloadScene() {
    OpenScene(engine::SceneManager::activeScene().name);
}

void GameUtil::OpenScene(const std::string& sceneName) {
    engine::SceneManager::LoadScene(sceneName);
}

engine::AudioSource& GameUtil::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    return Audio::Play(clip);
}

engine::GameObject& GameUtil::NewSingleton(const std::string& name) {
    engine::GameObject& go = engine::CreateGameObject(name);
    go.transform().SetPosition(glm::vec3(0.0f));
    // Keeps the object alive across scene loads, so the caller must see to it that only one is
    // made.
    engine::DontDestroyOnLoad(go);
    return go;
}

bool GameUtil::ContainPoint(const engine::RectTransform& rect, glm::vec2 point) {
    return rect.ScreenRect().Contains(point);
}

bool GameUtil::ContainMousePos(const engine::RectTransform& rect) {
    return ContainPoint(rect, engine::Input::mousePosition());
}

bool GameUtil::IsPointerOverUI() {
    // The list is needed only for the call; the answer comes from the returned count.
    std::vector<engine::Graphic*> hits;
    return engine::UiRaycast::RaycastAll(engine::Input::mousePosition(), hits) > 0;
}
