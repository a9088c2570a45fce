/*
 * Rebuilds the mesh each LateUpdate from the vertices saved in Awake, passing them through the
 * active deformers in list order. Starting from the saved shape keeps deformation from piling up
 * frame after frame.
 */
#include "platform/deform/deformable.h"

#include "platform/deform/deformer.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace engine {

void Deformable::Awake() {
    if (auto* filter = gameObject().GetComponent<MeshFilter>()) {
        deformed = filter->mesh();
        original = deformed->vertices();
    }
}

void Deformable::LateUpdate() {
    ForceImmediateUpdate();
}

void Deformable::Complete() {}

void Deformable::PreSchedule() {
    scheduled.clear();
    for (const Ref<Deformer>& d : deformers)
        if (d) scheduled.push_back(d.Get());
    prepared = true;
}

// Uses up the flag PreSchedule set, so a second Schedule without a new PreSchedule does nothing.
void Deformable::Schedule() {
    if (prepared) Apply();
    prepared = false;
}

void Deformable::ForceImmediateUpdate() {
    PreSchedule();
    Schedule();
}

void Deformable::Apply() {
    if (!deformed || original.empty()) return;
    const float time = Time::time();
    std::vector<glm::vec3> points = original;
    for (const Deformer* d : scheduled) {
        if (!d->isActiveAndEnabled()) continue;
        // Each deformer receives the points the previous one moved, so list order changes the
        // result.
        for (glm::vec3& p : points)
            p = d->Deform(p, time);
    }
    deformed->SetVertices(std::move(points));
    deformed->RecalculateNormals();
    ++updates;
}

}  // namespace engine
