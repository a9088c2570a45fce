#include "platform/mesh_slicer/sliceable.h"

#include <algorithm>
#include <memory>

#include <glm/glm.hpp>

#include "platform/content/instantiate.h"
#include "platform/mesh_slicer/mesh_cut.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_filter.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace engine {

int NewSliceId() {
    static int last = 0;
    return ++last;
}

namespace {

// Makes `part` hold `mesh`, its collider around it, and remember every cut so far.
void Fit(GameObject& part, std::shared_ptr<Mesh> mesh, const std::vector<int>& slicedBy) {
    const Bounds box = mesh->bounds();
    if (auto* filter = part.GetComponent<MeshFilter>()) filter->sharedMesh = std::move(mesh);
    if (auto* collider = part.GetComponent<BoxCollider>()) {
        collider->SetCenter(box.center);
        collider->SetSize(box.size());
    }
    if (auto* sliceable = part.GetComponent<Sliceable>()) sliceable->slicedBy = slicedBy;
}

}  // namespace

void Sliceable::Slice(const Plane& worldPlane, int sliceId,
                      const std::function<void(const SliceResult&)>& onComplete) {
    const SliceResult result = Cut(worldPlane, sliceId);
    if (onComplete) onComplete(result);
}

SliceResult Sliceable::Cut(const Plane& worldPlane, int sliceId) {
    if (isReplaced || std::find(slicedBy.begin(), slicedBy.end(), sliceId) != slicedBy.end()) return {};
    const auto* filter = gameObject().GetComponent<MeshFilter>();
    if (filter == nullptr || filter->sharedMesh == nullptr) return {};

    // Into the mesh's space: points by the inverse pose, normals by the transpose of the pose.
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    const glm::vec3 worldPoint = worldPlane.ClosestPointToOrigin();
    const glm::vec3 localNormal = glm::transpose(glm::mat3(toWorld)) * worldPlane.normal;
    const Plane localPlane(localNormal, transform().InverseTransformPoint(worldPoint));
    std::optional<MeshCut> cut = CutMesh(*filter->sharedMesh, localPlane);
    if (!cut) return {};

    slicedBy.push_back(sliceId);
    Transform* parent = transform().parent();
    GameObject& positive = Instantiate(gameObject(), parent);
    GameObject& negative = Instantiate(gameObject(), parent);
    Fit(positive, std::move(cut->positive), slicedBy);
    Fit(negative, std::move(cut->negative), slicedBy);
    if (parent == nullptr) {
        // A root copy takes the world pose, which includes the scale only as far as it can.
        positive.transform().SetLocalScale(transform().localScale());
        negative.transform().SetLocalScale(transform().localScale());
    }
    isReplaced = true;
    Destroy(gameObject());
    return {true, &positive, &negative};
}

}  // namespace engine
