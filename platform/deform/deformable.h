// Deformable: a mesh reshaped by a list of deformers, recomputed from its undeformed vertices.
//
// On Awake it takes its MeshFilter's own copy of the mesh and remembers the vertices as they are.
// Each LateUpdate (while enabled) it runs the vertices through every enabled deformer in the list,
// in order, and writes them back with fresh normals and bounds; ForceImmediateUpdate does the same
// at once. The deformers listed need not be on the same object; an empty list leaves the mesh as
// it was.
#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {

class Deformer;
class Mesh;

class Deformable : public Behaviour {
  public:
    /// The deformers, applied in this order.
    std::vector<Ref<Deformer>> deformers;

    /// Finishes deformation work still pending (none is ever left pending here).
    void Complete();
    /// Recomputes the mesh now from the current deformer settings.
    void ForceImmediateUpdate();
    /// Readies the next update: takes the deformer list as it is now.
    void PreSchedule();
    /// Starts the next update (done at once; it depends on nothing).
    void Schedule();
    /// How many times the mesh has been recomputed.
    int updateCount() const { return updates; }

    /// The deformed mesh (this object's own copy); null before Awake or without a MeshFilter.
    const std::shared_ptr<Mesh>& mesh() const { return deformed; }

    void Awake() override;
    void LateUpdate() override;

  private:
    void Apply();

    std::shared_ptr<Mesh> deformed;
    std::vector<glm::vec3> original;
    std::vector<Deformer*> scheduled;
    bool prepared = false;
    int updates = 0;
};

}  // namespace engine
