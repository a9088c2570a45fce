// Physics cost of a heavy level, run headless: what one game frame (World::Step of 1/60 s, so zero or
// one physics step of 0.02 s) costs on average over a whole run.
//
// The level is built in code the way content builds one: a level root holding a static track 4 units
// wide, ten static walls standing on it and 24 soap blocks along +z (one every 8 units), each block
// 4 x 4 x 2 unit pieces with a BoxCollider and a Rigidbody (mass 0.2) frozen on every axis, tagged
// "Sliceable". The player is a kinematic body moved by its transform at 7 units/s with a trigger knife
// under it. Every touch of a piece throws it the way the game does: the first touch turns it about its
// centre by a random angle, every touch releases it and adds an impulse up and away from the knife.
// A block removes itself 2 s after its first cut, pieces and all.
//
//   BM_HeavyLevelRun          the knife goes through every block (35 s of game time, 2100 frames)
//   BM_HeavyLevelRunLooseApart  the run with released pieces on a layer of their own that does not
//                             collide with itself, as the game throws them (they still hit standing ones)
//   BM_HeavyLevelIdle         the same level with the player standing still: all frozen, nothing moves
//   BM_HeavyLevelRunKeepAll   the run with blocks that never remove themselves: every thrown piece
//                             stays in the simulation, falling past the track (a stress case)
//   BM_FrameLoopOnly          the idle level's objects with a plain component in place of every
//                             collider and body: what the frame loop costs without any physics
//
// Counters: us_per_frame (mean over the run), realtime_x (game seconds simulated per wall second),
// worst_frame_us, released (pieces thrown; 768 in a full run), awake_bodies (pieces awake, the mean of
// a sample every 10 frames, taken outside the timing) and allocs_per_frame (heap allocations through
// operator new during the run; Bullet's own pools are not counted).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/counting_allocator.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 2100;  // 35 s of game time
constexpr int kBlocks = 24;
constexpr float kBlockSpacing = 8.0f;
constexpr float kFirstBlockZ = 10.0f;
constexpr float kKnifeSpeed = 7.0f;
constexpr float kBlockLife = 2.0f;  // seconds from a block's first cut to its removal

// Moves its object along +z by its transform, like the player's runner.
class Runner : public Behaviour {
  public:
    float speed = 0.0f;
    void Update() override {
        transform().SetLocalPosition(transform().localPosition() +
                                     glm::vec3(0, 0, speed * Time::deltaTime()));
    }
};

// The knife's side of a cut, as the game throws a piece: on the first touch turn the piece about its
// centre by a whole number of degrees about a random axis; on every touch release all its constraints
// and add an impulse up and away from the knife. Also removes each block kBlockLife seconds after its
// first cut (unless told to keep them). Its random numbers come from a fixed seed, so runs repeat.
class Slicer : public Behaviour {
  public:
    struct Piece {
        glm::vec3 center;  // where the piece was built
        int block;
        bool sliced = false;
    };
    struct Block {
        Ref<GameObject> object;
        float firstCut = -1.0f;
    };

    std::unordered_map<const GameObject*, Piece> pieces;
    std::vector<Block> blocks;
    bool removeBlocks = true;
    int looseLayer = -1;  // when set, a released piece moves to this layer
    int released = 0;

    void OnTriggerEnter(Collider& other) override {
        if (!other.gameObject().CompareTag("Sliceable")) return;
        const auto found = pieces.find(&other.gameObject());
        Rigidbody* body = other.attachedRigidbody();
        if (found == pieces.end() || body == nullptr) return;
        Piece& piece = found->second;
        if (!piece.sliced) {
            piece.sliced = true;
            ++released;
            if (blocks[piece.block].firstCut < 0.0f) blocks[piece.block].firstCut = Time::time();
            glm::vec3 axis;
            do
                axis = glm::vec3(Random(), Random(), Random()) * 2.0f - 1.0f;
            while (glm::dot(axis, axis) > 1.0f || glm::dot(axis, axis) < 1e-6f);
            other.transform().RotateAround(piece.center, glm::normalize(axis),
                                           static_cast<float>(static_cast<int>(Random() * 360.0f)));
        }
        glm::vec3 away = transform().position() - piece.center;
        away = glm::vec3(-away.x * kSpread, 0.0f, away.z);
        if (glm::dot(away, away) > 0.0f) away = glm::normalize(away);
        body->SetConstraints(RigidbodyConstraints::None);
        if (looseLayer >= 0) other.gameObject().SetLayer(looseLayer);
        body->AddForce({kForce.x * away.x, kForce.y, kForce.z * away.z}, ForceMode::Impulse);
    }

    void Update() override {
        if (!removeBlocks) return;
        for (Block& block : blocks)
            if (block.firstCut >= 0.0f && Time::time() >= block.firstCut + kBlockLife && block.object) {
                Destroy(*block.object);
                block.object = nullptr;
            }
    }

  private:
    static constexpr float kSpread = 1.0f;
    static constexpr glm::vec3 kForce{1.2f, 1.0f, 0.4f};  // with a mass of 0.2: 5 units/s up

    float Random() {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    }

    uint32_t seed = 12345u;
};

GameObject& Child(World& world, Transform& parent, const std::string& name, glm::vec3 localPosition) {
    GameObject& g = world.CreateGameObject(name);
    g.transform().SetParent(&parent, false);
    g.transform().SetLocalPosition(localPosition);
    return g;
}

struct Level {
    Slicer* slicer = nullptr;
    Runner* runner = nullptr;
    std::vector<Ref<Rigidbody>> pieces;
};

Level BuildHeavyLevel(World& world) {
    Level built;
    GameObject& root = world.CreateGameObject("Level");
    Transform& level = root.transform();

    const float length = kFirstBlockZ + kBlocks * kBlockSpacing + 60.0f;
    GameObject& track = Child(world, level, "Track", {0, -0.5f, length * 0.5f - 5.0f});
    track.isStatic = true;
    track.AddComponent<BoxCollider>().SetSize({4, 1, length});

    // Walls stand on the track in every other gap between blocks, left and right in turn.
    for (int i = 0; i < 10; ++i) {
        const float z = kFirstBlockZ + (2.0f * static_cast<float>(i) + 1.5f) * kBlockSpacing;
        GameObject& wall =
            Child(world, level, "Wall" + std::to_string(i), {i % 2 == 0 ? -1.25f : 1.25f, 0.75f, z});
        wall.tag = "Wall";
        wall.isStatic = true;
        wall.AddComponent<BoxCollider>().SetSize({1.5f, 1.5f, 0.5f});
    }

    GameObject& player = world.CreateGameObject("Player");
    player.tag = "Player";
    player.AddComponent<Rigidbody>().SetKinematic(true);
    built.runner = &player.AddComponent<Runner>();
    GameObject& knife = Child(world, player.transform(), "Knife", {0, 2.0f, 0.5f});
    BoxCollider& blade = knife.AddComponent<BoxCollider>();
    blade.SetSize({5.0f, 5.0f, 0.25f});
    blade.SetTrigger(true);
    built.slicer = &knife.AddComponent<Slicer>();

    for (int b = 0; b < kBlocks; ++b) {
        GameObject& block = Child(world, level, "Block" + std::to_string(b),
                                  {0, 0, kFirstBlockZ + static_cast<float>(b) * kBlockSpacing});
        built.slicer->blocks.push_back({&block});
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y)
                for (int z = 0; z < 2; ++z) {
                    GameObject& piece = Child(world, block.transform(), "Piece",
                                              {static_cast<float>(x) - 1.5f, static_cast<float>(y) + 0.5f,
                                               static_cast<float>(z) - 0.5f});
                    piece.tag = "Sliceable";
                    piece.AddComponent<BoxCollider>();
                    Rigidbody& body = piece.AddComponent<Rigidbody>();
                    body.SetMass(0.2f);
                    body.SetConstraints(RigidbodyConstraints::FreezeAll);
                    built.pieces.emplace_back(&body);
                    built.slicer->pieces.emplace(&piece, Slicer::Piece{piece.transform().position(), b});
                }
    }
    return built;
}

// Builds the level (untimed), then times every frame of a whole run. One benchmark iteration is one run.
// With `looseApart`, released pieces move to a layer that does not collide with itself, as the game's do.
void RunLevel(benchmark::State& state, float knifeSpeed, bool removeBlocks, bool looseApart = false) {
    double totalSeconds = 0.0;
    double worstSeconds = 0.0;
    int64_t frames = 0;
    int64_t allocated = 0;
    int released = 0;
    int64_t awake = 0;
    int64_t samples = 0;
    for (auto _ : state) {
        Physics::ResetSettings();
        constexpr int kLooseLayer = 12;
        if (looseApart) Physics::IgnoreLayerCollision(kLooseLayer, kLooseLayer);
        World world;
        Level level = BuildHeavyLevel(world);
        level.runner->speed = knifeSpeed;
        level.slicer->removeBlocks = removeBlocks;
        if (looseApart) level.slicer->looseLayer = kLooseLayer;

        const int64_t allocationsBefore = bench::HeapAllocations();
        double runSeconds = 0.0;
        for (int i = 0; i < kFrames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            world.Step(kFrame);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            runSeconds += seconds;
            worstSeconds = std::max(worstSeconds, seconds);
            if (i % 10 == 0) {
                ++samples;
                awake +=
                    std::count_if(level.pieces.begin(), level.pieces.end(),
                                  [](const Ref<Rigidbody>& body) { return body && !body->isSleeping(); });
            }
        }
        allocated += bench::HeapAllocations() - allocationsBefore;
        state.SetIterationTime(runSeconds);
        totalSeconds += runSeconds;
        frames += kFrames;
        released = level.slicer->released;
    }
    const double perFrame = totalSeconds / static_cast<double>(frames);
    state.counters["us_per_frame"] = perFrame * 1e6;
    state.counters["realtime_x"] = kFrame / perFrame;
    state.counters["worst_frame_us"] = worstSeconds * 1e6;
    state.counters["released"] = released;
    state.counters["awake_bodies"] = static_cast<double>(awake) / static_cast<double>(samples);
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
}

// Stands in for a collider or a body: a component with no hooks of its own.
class Placeholder : public Behaviour {};

void BM_FrameLoopOnly(benchmark::State& state) {
    double totalSeconds = 0.0;
    int64_t frames = 0;
    int64_t allocated = 0;
    for (auto _ : state) {
        World world;
        GameObject& root = world.CreateGameObject("Level");
        for (int i = 0; i < 11; ++i)
            Child(world, root.transform(), "Static", {0, 0, static_cast<float>(i)})
                .AddComponent<Placeholder>();
        GameObject& player = world.CreateGameObject("Player");
        player.AddComponent<Placeholder>();
        player.AddComponent<Runner>();
        Child(world, player.transform(), "Knife", {0, 2, 0}).AddComponent<Placeholder>();
        for (int b = 0; b < kBlocks; ++b) {
            GameObject& block = Child(world, root.transform(), "Block", {0, 0, static_cast<float>(b) * 8.0f});
            for (int p = 0; p < 32; ++p) {
                GameObject& piece = Child(world, block.transform(), "Piece", {0, 0, 0});
                piece.AddComponent<Placeholder>();
                piece.AddComponent<Placeholder>();
            }
        }
        const int64_t allocationsBefore = bench::HeapAllocations();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i)
            world.Step(kFrame);
        allocated += bench::HeapAllocations() - allocationsBefore;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        totalSeconds += seconds;
        frames += kFrames;
    }
    const double perFrame = totalSeconds / static_cast<double>(frames);
    state.counters["us_per_frame"] = perFrame * 1e6;
    state.counters["realtime_x"] = kFrame / perFrame;
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameLoopOnly)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HeavyLevelRun(benchmark::State& state) {
    RunLevel(state, kKnifeSpeed, true);
}
BENCHMARK(BM_HeavyLevelRun)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HeavyLevelRunLooseApart(benchmark::State& state) {
    RunLevel(state, kKnifeSpeed, true, true);
}
BENCHMARK(BM_HeavyLevelRunLooseApart)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HeavyLevelIdle(benchmark::State& state) {
    RunLevel(state, 0.0f, true);
}
BENCHMARK(BM_HeavyLevelIdle)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HeavyLevelRunKeepAll(benchmark::State& state) {
    RunLevel(state, kKnifeSpeed, false);
}
BENCHMARK(BM_HeavyLevelRunKeepAll)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
