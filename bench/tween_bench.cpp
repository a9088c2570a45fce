// Tween update cost: our engine against tweeny doing the same work. Every tween is a running float
// tween whose step callback writes its value into a float of its own, once along a straight line and
// once along an ease curve (in-out quadratic, which both libraries have). tweeny is used as it is
// meant to be: its own step callback form, handed the tween and the value. Reported as ns per tween
// per update ("time_per_tween"). The churn benchmark starts and completes timers and counts heap
// allocations.
#include <cstdint>  // tweeny's headers use the fixed-width types without including this
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include "bench/counting_allocator.h"
#include "platform/tween/tween_engine.h"
#include "platform/tween/tweens.h"

namespace {

using engine::TweenEngine;
using engine::Tweens;

constexpr float kFrame = 1.0f / 60.0f;
// Long enough that no tween ends while the benchmark runs.
constexpr float kLongSeconds = 1e6f;

void PerTween(benchmark::State& state, int64_t tweens) {
    // A rate over (tweens × iterations), inverted: seconds per tween per update, printed as e.g. "8.1ns".
    state.counters["time_per_tween"] =
        benchmark::Counter(static_cast<double>(tweens),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Our float tweens along `ease`, each with `target` (or the shared owner) as its target.
void OursUpdate(benchmark::State& state, engine::Ease ease, bool liveTargets) {
    struct Target : engine::Object {};
    const int64_t n = state.range(0);
    TweenEngine::Reset();
    std::vector<std::unique_ptr<Target>> targets;
    std::vector<float> out(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i) {
        engine::Object* target = TweenEngine::SharedOwner();
        if (liveTargets) {
            targets.push_back(std::make_unique<Target>());
            target = targets.back().get();
        }
        Tweens::Value(target, 0.0f, 1.0f, kLongSeconds).setEase(ease).setOnUpdate([p = &out[i]](float v) {
            *p = v;
        });
    }
    int frame = 0;
    for (auto _ : state) {
        TweenEngine::Update(kFrame, kFrame, ++frame);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(out.data());
    PerTween(state, n);
    TweenEngine::Reset();
}

void BM_OursUpdate(benchmark::State& state) {
    OursUpdate(state, engine::Ease::Linear, false);
}
BENCHMARK(BM_OursUpdate)->Arg(1 << 10)->Arg(10 << 10)->Arg(64 << 10);

void BM_OursUpdateEased(benchmark::State& state) {
    OursUpdate(state, engine::Ease::InOutQuad, false);
}
BENCHMARK(BM_OursUpdateEased)->Arg(1 << 10)->Arg(10 << 10)->Arg(64 << 10);

// The same with a scene-object target per tween, so every update also tests the target's liveness.
void BM_OursUpdateLiveTargets(benchmark::State& state) {
    OursUpdate(state, engine::Ease::Linear, true);
}
BENCHMARK(BM_OursUpdateLiveTargets)->Arg(1 << 10)->Arg(10 << 10)->Arg(64 << 10);

template <class Easing>
void TweenyStep(benchmark::State& state, Easing easing) {
    const int64_t n = state.range(0);
    std::vector<float> out(static_cast<size_t>(n));
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i) {
        // Durations are in integer units; milliseconds here, stepped by one 16 ms frame.
        tweens.push_back(tweeny::from(0.0f).to(1.0f).during(1000000000u).via(easing));
        tweens.back().onStep([p = &out[i]](tweeny::tween<float>&, float v) {
            *p = v;
            return false;
        });
    }
    for (auto _ : state) {
        for (auto& t : tweens)
            t.step(16);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(out.data());
    PerTween(state, n);
}

void BM_TweenyStep(benchmark::State& state) {
    TweenyStep(state, tweeny::easing::linear);
}
BENCHMARK(BM_TweenyStep)->Arg(1 << 10)->Arg(10 << 10)->Arg(64 << 10);

void BM_TweenyStepEased(benchmark::State& state) {
    TweenyStep(state, tweeny::easing::quadraticInOut);
}
BENCHMARK(BM_TweenyStepEased)->Arg(1 << 10)->Arg(10 << 10)->Arg(64 << 10);

// Steady-state churn: each iteration starts 64 timers with a small capture and runs the update in
// which they all complete. Reports heap allocations per timer (expected: 0).
void BM_OursStartAndComplete(benchmark::State& state) {
    constexpr int kPerFrame = 64;
    TweenEngine::Reset();
    int fired = 0;
    int frame = 0;
    const auto churn = [&] {
        for (int i = 0; i < kPerFrame; ++i)
            Tweens::DelayedCall(TweenEngine::SharedOwner(), 0.0f, [&fired] { ++fired; });
        TweenEngine::Update(kFrame, kFrame, ++frame);
    };
    churn();  // the first round grows the pool
    const int64_t before = bench::HeapAllocations();
    for (auto _ : state)
        churn();
    const int64_t allocated = bench::HeapAllocations() - before;
    benchmark::DoNotOptimize(fired);
    state.counters["allocs_per_tween"] =
        static_cast<double>(allocated) / (static_cast<double>(state.iterations()) * kPerFrame);
    PerTween(state, kPerFrame);
    TweenEngine::Reset();
}
BENCHMARK(BM_OursStartAndComplete);

}  // namespace

BENCHMARK_MAIN();
