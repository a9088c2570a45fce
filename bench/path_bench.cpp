// Path costs: sampling a curved path, one string's per-frame rebuild, and a closest-point query.
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/paths/bezier_path.h"
#include "platform/paths/vertex_path.h"

namespace {

// Anchors advance 4 units along z while x swings within 3 and y within 0.5 of zero, so a given
// count always yields the same curve; 16 anchors end at z = 60.
std::vector<glm::vec3> Winding(int anchors) {
    std::vector<glm::vec3> points;
    for (int i = 0; i < anchors; ++i)
        points.emplace_back(3.0f * std::sin(0.7f * i), 0.5f * std::cos(1.3f * i), 4.0f * i);
    return points;
}

void SampleWindingPath(benchmark::State& state) {
    const engine::BezierPath bezier(Winding(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        // Built inside the loop so the sampling is timed; the bezier above stays outside the
        // measurement.
        engine::VertexPath path(bezier);
        benchmark::DoNotOptimize(path.length());
    }
}
BENCHMARK(SampleWindingPath)->Arg(4)->Arg(16);

// What a string of four sample points and six line points costs each frame.
void RebuildString(benchmark::State& state) {
    const std::vector<glm::vec3> through = Winding(4);
    std::vector<glm::vec3> line(6);
    for (auto _ : state) {
        const engine::BezierPath bezier(through);
        const engine::VertexPath path(bezier, glm::mat4(1.0f), 0.3f, 0.0f);
        // Dividing by 5, one less than the line's size, puts the six points at times 0, 0.2 and so
        // on up to 1, both ends included.
        for (size_t i = 0; i < line.size(); ++i)
            line[i] = path.GetPointAtTime(static_cast<float>(i) / 5.0f, engine::EndOfPathInstruction::Stop);
        benchmark::DoNotOptimize(line.data());
    }
}
BENCHMARK(RebuildString);

void ClosestDistance(benchmark::State& state) {
    const engine::VertexPath path(engine::BezierPath(Winding(16)));
    float z = 0.0f;
    for (auto _ : state) {
        // Moves the query each iteration, sweeping z from 0 to just past the last anchor at 60,
        // then restarting.
        z = z > 60.0f ? 0.0f : z + 0.37f;
        benchmark::DoNotOptimize(path.GetClosestDistanceAlongPath({1.0f, 0.0f, z}));
    }
    state.counters["vertices"] = path.NumPoints();
}
BENCHMARK(ClosestDistance);

}  // namespace

BENCHMARK_MAIN();
