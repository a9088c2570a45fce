// How long one cut of a mesh by a plane takes (the soap pre-slicer makes one per piece per line).
#include <benchmark/benchmark.h>

#include "platform/mesh_slicer/mesh_cut.h"

namespace {

void CutMesh(benchmark::State& state, engine::PrimitiveType type) {
    const auto mesh = engine::Mesh::CreatePrimitive(type);
    const engine::Plane plane({1.0f, 0.3f, -0.2f}, {0.1f, 0.05f, 0.0f});
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::CutMesh(*mesh, plane));
    state.counters["triangles"] = mesh->triangleCount();
}

BENCHMARK_CAPTURE(CutMesh, Cube, engine::PrimitiveType::Cube);
BENCHMARK_CAPTURE(CutMesh, Sphere, engine::PrimitiveType::Sphere);

}  // namespace

BENCHMARK_MAIN();
