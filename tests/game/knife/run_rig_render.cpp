// The render side of the run's test set-up (see run_rig.h for why it is a file of its own).
#include "game/knife/shock_wave.h"
#include "game/soap/soap.h"
#include "platform/render/mesh_renderer.h"
#include "platform/trails/trail_renderer.h"
#include "tests/game/knife/run_rig.h"

namespace run_test {

void AddTrail(ShockWave& wave) {
    wave.trailRenderer = &wave.gameObject().AddComponent<engine::TrailRenderer>();
}

bool TrailEmitting(const ShockWave& wave) {
    return wave.trailRenderer->emitting;
}

int TrailPoints(const ShockWave& wave) {
    return wave.trailRenderer->positionCount();
}

void AddRenderer(engine::GameObject& go, int slots) {
    go.AddComponent<engine::MeshRenderer>().sharedMaterials.resize(static_cast<size_t>(slots));
}

void UseAsBottom(Soap& soap, engine::GameObject& go) {
    soap.bottom = go.GetComponent<engine::Renderer>();
}

std::vector<std::shared_ptr<engine::Material>> Slots(const engine::GameObject& go) {
    return go.GetComponent<engine::Renderer>()->sharedMaterials;
}

}  // namespace run_test
