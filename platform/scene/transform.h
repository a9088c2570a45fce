// Transform: a scene object's local pose and its place in the hierarchy.
//
// The local position, rotation and scale are set through their setters; the world pose is derived
// from the parent chain each time it is asked for, so setting a local value never leaves anything
// stale. Code that keeps something derived from a world pose either listens (TransformListener: the
// physics layer, told only about transforms that changed) or asks worldVersion() whether it may still
// hold. Axes: right +x, up +y, forward +z. Euler angles are degrees, applied z, then x, then y
// (R = Ry * Rx * Rz). A Transform lives exactly as long as its scene object.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/object.h"

namespace engine {

class GameObject;
class Transform;

/// Something that keeps what it derived from a transform's world pose (a collider's shape and place, a
/// body's pose in the simulation) and wants to hear when that may no longer hold, instead of looking
/// at every transform every step. It listens to one transform at a time (Transform::AddListener) and
/// must stop (RemoveListener) before it goes.
class TransformListener {
  public:
    /// The listened transform's world pose, world scale or chain of parents may have changed (one of
    /// its local values or an ancestor's was set to a different one, or a parent changed), or its
    /// object's layer did. Called only from Transform::DeliverChanges; must not change transforms.
    virtual void OnTransformChanged() = 0;

  protected:
    TransformListener() = default;
    ~TransformListener() = default;
    TransformListener(const TransformListener&) = delete;
    TransformListener& operator=(const TransformListener&) = delete;

  private:
    friend class Transform;
    TransformListener* nextListener = nullptr;
};

/// Quaternion of Euler angles in degrees (z applied first, then x, then y).
glm::quat EulerToQuat(glm::vec3 eulerDegrees);
/// Euler angles in degrees, each in [0, 360), of a rotation; the inverse of EulerToQuat.
glm::vec3 QuatToEuler(glm::quat rotation);
/// The rotation that turns +z onto `forward` and +y as close to `up` as it can (identity for a zero forward).
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0, 1, 0));

class Transform final : public Object {
  public:
    explicit Transform(GameObject* owner = nullptr);
    /// Detaches from the parent; children are the owner's business (they are freed with it).
    ~Transform() override;

    std::string DebugName() const override;

    // ---- Local pose (relative to the parent) ----
    const glm::vec3& localPosition() const { return localPos; }
    void SetLocalPosition(glm::vec3 position);
    const glm::quat& localRotation() const { return localRot; }
    void SetLocalRotation(glm::quat rotation);
    const glm::vec3& localScale() const { return localScl; }
    void SetLocalScale(glm::vec3 scale);

    glm::vec3 localEulerAngles() const { return QuatToEuler(localRot); }
    void SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(EulerToQuat(degrees)); }

    // ---- World pose ----
    glm::vec3 position() const;
    void SetPosition(glm::vec3 worldPosition);
    glm::quat rotation() const;
    void SetRotation(glm::quat worldRotation);
    glm::vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    void SetEulerAngles(glm::vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
    /// World scale, ignoring any shear the hierarchy may introduce.
    glm::vec3 lossyScale() const;

    /// A number that stays the same for as long as the world pose, the world scale and the chain of
    /// parents stay the same: it moves on when a local field of this transform or of an ancestor, or
    /// a parent, differs from what the previous call saw. Writing the very value a field holds keeps
    /// it (0 and -0 differ here); a NaN field moves it on every call. No two transforms ever hand out
    /// the same number. Costs a comparison of the local fields up the parent chain.
    uint64_t worldVersion() const { return worldVersion(0); }
    /// The same for asking about many transforms in a row: within one pass (a number from
    /// BeginVersionPass) a transform compares its fields only the first time it or a descendant
    /// asks, and answers from that afterwards. Only for stretches of code that change no transform
    /// (begin a new pass after any change); pass 0 is no pass.
    uint64_t worldVersion(uint64_t pass) const {
        return pass != 0 && seenInPass == pass ? version : CompareWorldVersion(pass);
    }
    static uint64_t BeginVersionPass();

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

    glm::vec3 TransformPoint(glm::vec3 localPoint) const;
    glm::vec3 InverseTransformPoint(glm::vec3 worldPoint) const;
    glm::vec3 TransformDirection(glm::vec3 localDirection) const { return rotation() * localDirection; }

    // ---- Moves ----
    /// Moves by `offset` in world space.
    void Translate(glm::vec3 offset) { SetPosition(position() + offset); }
    /// Rotates by Euler degrees in local space.
    void Rotate(glm::vec3 eulerDegrees) { SetLocalRotation(localRot * EulerToQuat(eulerDegrees)); }
    /// Rotates about the world line through `point` along `axis` by `angleDegrees`, moving the position too.
    void RotateAround(glm::vec3 point, glm::vec3 axis, float angleDegrees);
    /// Turns forward onto `worldTarget - position()` with up as close to `worldUp` as it can.
    void LookAt(glm::vec3 worldTarget, glm::vec3 worldUp = glm::vec3(0, 1, 0));

    // ---- Hierarchy ----
    GameObject* gameObject() const { return owner; }
    Transform* parent() const { return parentTransform; }
    /// Re-parents (nullptr: to the root). Keeps the world pose when `worldPositionStays`. When the
    /// move changes the object's activity in the hierarchy, its OnEnable / OnDisable hooks run.
    /// Refuses (with an error in the log) a parent that is this transform or one of its descendants.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children.size()); }
    /// Child by index; throws OutOfRangeError outside 0..childCount()-1.
    Transform* GetChild(int index) const;
    /// Position among the parent's children.
    int GetSiblingIndex() const;
    /// Moves this transform to the end of its parent's children.
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;

    // ---- Change marks ----
    /// Starts telling `listener` about changes (see TransformListener).
    void AddListener(TransformListener& listener);
    void RemoveListener(TransformListener& listener);
    /// Counts as a change to this transform for its listeners and those below it (for what they
    /// read besides the pose, such as the object's layer).
    void MarkChanged();
    /// Calls OnTransformChanged of the listeners of every transform changed since the last delivery
    /// and of every transform below one, at least once each, and forgets the changes. Costs nothing
    /// for transforms without listeners at or below them.
    static void DeliverChanges();
    /// Sets the local position and rotation for the one who keeps this transform's own listeners in
    /// line itself (the physics write-back, which put the body there): the listeners below it hear of
    /// the change, the ones on this transform do not.
    void SetLocalPoseFromOwnListener(glm::vec3 position, glm::quat rotation);

  private:
    uint64_t CompareWorldVersion(uint64_t pass) const;
    // A local value or the parent changed: listeners at or below hear of it at the next delivery.
    void Changed();
    // Adds `count` listeners to this transform's and every ancestor's count of listeners at or below.
    void CountListeners(int count);
    // Takes this transform out of its parent's children, keeping the others' order.
    void LeaveSiblings();

    // What worldVersion() saw at its last call.
    struct Seen {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        const Transform* parent = nullptr;
        uint64_t parentVersion = 0;
        bool hasNaN = false;
    };

    glm::vec3 localPos{0.0f};
    glm::quat localRot{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScl{1.0f};
    // worldVersion() reads these with the local fields: they come first.
    Transform* parentTransform = nullptr;
    mutable uint64_t seenInPass = 0;
    mutable uint64_t version;
    mutable Seen seen;
    GameObject* owner;
    std::vector<Transform*> children;
    TransformListener* listeners = nullptr;  // on this transform, linked through nextListener
    uint32_t listenersBelow = 0;             // on this transform and its descendants
    int32_t changedSlot = -1;                // in the list of changed transforms; -1 when not listed
};

}  // namespace engine
