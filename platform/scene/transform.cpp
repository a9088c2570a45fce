#include "platform/scene/transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/base/log.h"
#include "platform/scene/game_object.h"

namespace engine {

namespace {
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // fmod of a value just below 0 can round up to exactly 360.
    return d >= 360.0f ? 0.0f : d;
}

// Every version any transform hands out comes from here, so that a version number is never seen
// twice, not even from a new transform at a freed one's address.
uint64_t NextVersion() {
    static uint64_t last = 0;
    return ++last;
}

// Transforms changed since the last delivery that have listeners at or below them.
std::vector<Transform*>& ChangedList() {
    static auto* changed = new std::vector<Transform*>;  // never destroyed: see Object
    return *changed;
}

template <class T>
bool SameBits(const T& a, const T& b) {
    return __builtin_memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

glm::quat EulerToQuat(glm::vec3 e) {
    const glm::vec3 r = glm::radians(e);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 QuatToEuler(glm::quat q) {
    // For R = Ry(b) Rx(a) Rz(c): R[1][2] = -sin a, R[0][2] = sin b cos a, R[2][2] = cos b cos a,
    // R[1][0] = sin c cos a, R[1][1] = cos c cos a (row, column). glm indexes [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sinA = std::clamp(-m[2][1], -1.0f, 1.0f);
    float a = std::asin(sinA), b, c;
    if (std::abs(sinA) < 0.99999f) {
        b = std::atan2(m[2][0], m[2][2]);
        c = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: only b + c (or b - c) is defined; put it all in b.
        c = 0.0f;
        b = std::atan2(-m[0][2], m[0][0]);
    }
    return {Wrap360(glm::degrees(a)), Wrap360(glm::degrees(b)), Wrap360(glm::degrees(c))};
}

Transform::Transform(GameObject* owner) : version(NextVersion()), owner(owner) {}

Transform::~Transform() {
    if (changedSlot >= 0) {
        std::vector<Transform*>& changed = ChangedList();
        changed[static_cast<size_t>(changedSlot)] = changed.back();
        changed[static_cast<size_t>(changedSlot)]->changedSlot = changedSlot;
        changed.pop_back();
    }
    if (parentTransform != nullptr) {
        parentTransform->CountListeners(-static_cast<int>(listenersBelow));
        LeaveSiblings();
    }
    for (Transform* child : children) {
        child->parentTransform = nullptr;
        child->Changed();  // a bare transform left behind is a root now
    }
}

std::string Transform::DebugName() const {
    return "Transform";
}

glm::mat4 Transform::localToWorldMatrix() const {
    // translate * rotate * scale, written out: the rotation's columns scaled, the position last. The
    // same numbers as the three matrices multiplied, without their multiplications by 0 and 1 (only
    // a zero's sign may differ).
    const glm::mat3 turn = glm::mat3_cast(localRot);
    const glm::mat4 local(glm::vec4(turn[0] * localScl.x, 0.0f), glm::vec4(turn[1] * localScl.y, 0.0f),
                          glm::vec4(turn[2] * localScl.z, 0.0f), glm::vec4(localPos, 1.0f));
    return parentTransform ? parentTransform->localToWorldMatrix() * local : local;
}

void Transform::SetLocalPosition(glm::vec3 p) {
    if (SameBits(p, localPos)) return;
    localPos = p;
    Changed();
}

void Transform::SetLocalRotation(glm::quat r) {
    if (SameBits(r, localRot)) return;
    localRot = r;
    Changed();
}

void Transform::SetLocalScale(glm::vec3 s) {
    if (SameBits(s, localScl)) return;
    localScl = s;
    Changed();
}

glm::vec3 Transform::position() const {
    return parentTransform ? parentTransform->TransformPoint(localPos) : localPos;
}

void Transform::SetPosition(glm::vec3 p) {
    SetLocalPosition(parentTransform ? parentTransform->InverseTransformPoint(p) : p);
}

glm::quat Transform::rotation() const {
    return parentTransform ? parentTransform->rotation() * localRot : localRot;
}

void Transform::SetRotation(glm::quat r) {
    SetLocalRotation(parentTransform ? glm::inverse(parentTransform->rotation()) * r : r);
}

glm::vec3 Transform::lossyScale() const {
    return parentTransform ? parentTransform->lossyScale() * localScl : localScl;
}

namespace {
template <class T>
bool HasNaN(const T& v) {
    for (int i = 0; i < T::length(); ++i)
        if (std::isnan(v[i])) return true;
    return false;
}
}  // namespace

uint64_t Transform::CompareWorldVersion(uint64_t pass) const {
    const uint64_t parentVersion = parentTransform ? parentTransform->worldVersion(pass) : 0;
    // The same bits give the same pose. A NaN field counts as changed every time, as it never
    // equals itself.
    if (!SameBits(localPos, seen.position) || !SameBits(localRot, seen.rotation) ||
        !SameBits(localScl, seen.scale) || parentTransform != seen.parent ||
        parentVersion != seen.parentVersion || seen.hasNaN) {
        seen = {localPos,        localRot,      localScl,
                parentTransform, parentVersion, HasNaN(localPos) || HasNaN(localRot) || HasNaN(localScl)};
        version = NextVersion();
    }
    seenInPass = pass;
    return version;
}

uint64_t Transform::BeginVersionPass() {
    static uint64_t last = 0;
    return ++last;
}

glm::vec3 Transform::TransformPoint(glm::vec3 p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}

void Transform::RotateAround(glm::vec3 point, glm::vec3 axis, float angleDegrees) {
    if (glm::dot(axis, axis) == 0.0f) return;
    const glm::quat turn = glm::angleAxis(glm::radians(angleDegrees), glm::normalize(axis));
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    if (glm::dot(forward, forward) < 1e-12f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 fw = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, fw);
    // Up parallel to forward: any right vector will do; pick one that is stable.
    if (glm::dot(r, r) < 1e-12f)
        r = glm::cross(std::abs(fw.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), fw);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(fw, r);
    return glm::quat_cast(glm::mat3(r, u, fw));
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
    const glm::vec3 f = target - position();
    if (glm::dot(f, f) < 1e-12f) return;
    SetRotation(LookRotation(f, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform) return;
    if (newParent != nullptr && (newParent == this || newParent->IsChildOf(this))) {
        LogError("SetParent: a transform cannot become a child of itself or of its own descendant");
        return;
    }
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    if (parentTransform != nullptr) {
        parentTransform->CountListeners(-static_cast<int>(listenersBelow));
        LeaveSiblings();
    }
    parentTransform = newParent;
    if (newParent != nullptr) {
        newParent->children.push_back(this);
        newParent->CountListeners(static_cast<int>(listenersBelow));
    }
    Changed();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
        // A zero-scaled parent cannot carry a world scale; keep the local value on that axis.
        glm::vec3 scale = localScl;
        for (int i = 0; i < 3; ++i)
            if (parentScale[i] != 0.0f) scale[i] = worldScale[i] / parentScale[i];
        SetLocalScale(scale);
    }
    // The new parent may switch the object's activity in the hierarchy, and its hooks with it.
    if (owner != nullptr) owner->ParentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount())
        throw OutOfRangeError("GetChild(" + std::to_string(index) + "): the transform has " +
                              std::to_string(childCount()) + " children");
    return children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (parentTransform == nullptr) return 0;
    const auto& siblings = parentTransform->children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetAsLastSibling() {
    if (parentTransform == nullptr) return;
    LeaveSiblings();
    parentTransform->children.push_back(this);
}

void Transform::LeaveSiblings() {
    // Searched from the end: objects are freed last child first, so that is where this one is then.
    auto& siblings = parentTransform->children;
    const auto found = std::find(siblings.rbegin(), siblings.rend(), this);
    if (found != siblings.rend()) siblings.erase(std::next(found).base());
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parentTransform)
        if (t == ancestor) return true;
    return false;
}

// ---- Change marks ----

void Transform::AddListener(TransformListener& listener) {
    listener.nextListener = listeners;
    listeners = &listener;
    CountListeners(1);
}

void Transform::RemoveListener(TransformListener& listener) {
    for (TransformListener** link = &listeners; *link != nullptr; link = &(*link)->nextListener)
        if (*link == &listener) {
            *link = listener.nextListener;
            listener.nextListener = nullptr;
            CountListeners(-1);
            return;
        }
}

void Transform::CountListeners(int count) {
    if (count == 0) return;
    for (Transform* t = this; t != nullptr; t = t->parentTransform)
        t->listenersBelow = static_cast<uint32_t>(static_cast<int>(t->listenersBelow) + count);
}

void Transform::MarkChanged() {
    Changed();
}

void Transform::Changed() {
    if (listenersBelow == 0 || changedSlot >= 0) return;
    std::vector<Transform*>& changed = ChangedList();
    changedSlot = static_cast<int32_t>(changed.size());
    changed.push_back(this);
}

void Transform::SetLocalPoseFromOwnListener(glm::vec3 position, glm::quat rotation) {
    localPos = position;
    localRot = rotation;
    if (listenersBelow == 0) return;
    for (Transform* child : children)
        child->Changed();
}

void Transform::DeliverChanges() {
    std::vector<Transform*>& changed = ChangedList();
    static std::vector<Transform*> taken, stack;
    // A listener only takes note; should one change a transform all the same, that is delivered too.
    while (!changed.empty()) {
        taken.swap(changed);
        for (Transform* t : taken)
            t->changedSlot = -1;
        for (Transform* root : taken) {
            stack.push_back(root);
            while (!stack.empty()) {
                Transform* t = stack.back();
                stack.pop_back();
                for (TransformListener* l = t->listeners; l != nullptr; l = l->nextListener)
                    l->OnTransformChanged();
                for (Transform* child : t->children)
                    if (child->listenersBelow > 0) stack.push_back(child);
            }
        }
        taken.clear();
    }
}

}  // namespace engine
