/*
 * Drives a particle system through a simulated world with a controllable clock, and checks how
 * many particles live and where they are. Make builds the system inactive, applies plain defaults
 * and then the changes of the test, and activates it; stepping the world or calling Emit then
 * produces particles. Tests with several cases restart the world for each one, which also puts
 * host time back to zero for RunUntil. Most expected values are worked out by hand from rates,
 * lifetimes and speeds, so changing a default in Make shifts many of them.
 */
#include "platform/particles/particle_system.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/random.h"
#include "platform/particles/particle_system_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

using Configure = std::function<void(ParticleSystem&)>;

class ParticleSystemTest : public ::testing::Test {
  protected:
    // A system that only does what `setup` asks: no rate, no shape, one run of 1 s that does not
    // loop, particles that live 10 s and fly along +z at 1 unit/s. The object is activated after
    // `setup`, so playOnAwake takes its setting from there.
    ParticleSystem& Make(const Configure& setup = {}) {
        GameObject& go = world.Create("Effect");
        // Set before the component is added; on an active object a system that plays on awake
        // could start before its settings are in place.
        go.SetActive(false);
        auto& ps = go.AddComponent<ParticleSystem>();
        ps.main.duration = 1.0f;
        ps.main.looping = false;
        ps.main.startLifetime = 10.0f;
        ps.main.startSpeed = 1.0f;
        ps.emission.rateOverTime = 0.0f;
        ps.shape.enabled = false;
        // Runs after the defaults above, so a test can override each of them.
        if (setup) setup(ps);
        go.SetActive(true);
        return ps;
    }

    // Steps whole frames until `seconds` of host time have run since the world was made.
    void RunUntil(double seconds) {
        // The target is absolute, not a step: RunUntil(0.5) after RunUntil(0.3) runs 0.2 s more,
        // and a time already past runs nothing.
        const double left = seconds - world.headless().hostTime();
        if (left > 0) world.StepSeconds(left);
    }

    TestWorld world;
};

TEST_F(ParticleSystemTest, BurstsEmitTheirCountAtTheirTimes) {
    struct Case {
        std::string name;
        // Read in order as time, count, cycles, interval and probability.
        ParticleBurst burst;
        std::vector<std::pair<double, int>> countAt;  // host seconds -> live particles
    };
    // Three cycles of 10 at 0.1 s apart fire at 0, 0.1 and 0.2 s, so 10 are alive at 0.05 s, 20 at
    // 0.15 s and 30 at 0.5 s. Zero cycles means endless: with an interval of 0.25 s they fire at
    // 0, 0.25, 0.5 and 0.75 s, and the end of the 1 s run leaves 4. Particles live 10 s, so none
    // of these counts is lowered by deaths.
    const std::vector<Case> cases = {
        {"at the start", {0.0f, 30, 1, 0.01f, 1.0f}, {{1.0 / 60, 30}, {0.9, 30}}},
        {"later in the run", {0.5f, 12, 1, 0.01f, 1.0f}, {{0.45, 0}, {0.55, 12}}},
        {"three cycles", {0.0f, 10, 3, 0.1f, 1.0f}, {{0.05, 10}, {0.15, 20}, {0.5, 30}}},
        {"cycles without an interval fire together", {0.2f, 10, 3, 0.0f, 1.0f}, {{0.15, 0}, {0.25, 30}}},
        {"endless cycles stop with the run", {0.0f, 1, 0, 0.25f, 1.0f}, {{0.3, 2}, {2.0, 4}}},
        {"past the run's end", {1.5f, 10, 1, 0.01f, 1.0f}, {{2.0, 0}}},
        {"never by chance", {0.0f, 10, 1, 0.01f, 0.0f}, {{0.5, 0}}},
        // Set by code past what content may say: count x cycles is beyond an int; the cap holds.
        {"cycles together past an int fill to the cap",
         {0.0f, 100000, 100000, 0.0f, 1.0f},
         {{1.0 / 60, 1000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Restart();
        ParticleSystem& ps = Make([&](ParticleSystem& s) { s.emission.bursts = {c.burst}; });
        // The times of a case must ascend, since the clock only moves forward.
        for (auto [seconds, expected] : c.countAt) {
            RunUntil(seconds);
            EXPECT_EQ(ps.particleCount(), expected) << "at " << seconds << " s";
        }
    }
}

TEST_F(ParticleSystemTest, TheRateSpreadsBirthsEvenlyOverTime) {
    ParticleSystem& ps = Make([](ParticleSystem& s) {
        s.emission.rateOverTime = 120.0f;  // two a frame at 60 frames per second
        s.main.startSpeed = 6.0f;
    });
    // 0.51 s is 30.6 frames at 60 frames per second, which rounds up to 31 whole frames of two
    // births each.
    RunUntil(0.51);
    EXPECT_EQ(ps.particleCount(), 62) << "31 frames";
    RunUntil(2.0);
    EXPECT_EQ(ps.particleCount(), 120) << "a 1 s run at 120 per second";

    // Each was born at its own moment within its frame, so they fly 1/120 s apart: 0.05 units.
    std::vector<float> z;
    for (const Particle& p : ps.particles())
        z.push_back(p.position.z);
    // Sorted by distance flown, so the check does not depend on the order in which the system
    // stores its particles.
    std::sort(z.begin(), z.end());
    for (size_t i = 1; i < z.size(); ++i)
        EXPECT_NEAR(z[i] - z[i - 1], 0.05f, 1e-3f) << i;
}

TEST_F(ParticleSystemTest, StopEndsTheEmissionAndLetsLiveParticlesFinish) {
    // The speed lines: endless while fever lasts, then they fade out on their own.
    ParticleSystem& ps = Make([](ParticleSystem& s) {
        s.main.looping = true;
        s.main.startLifetime = 0.5f;
        s.emission.rateOverTime = 100.0f;
    });
    RunUntil(1.0);
    // At 100 births per second and 0.5 s of life about 50 are alive once the system has settled;
    // 40 leaves a margin.
    ASSERT_GT(ps.particleCount(), 40);
    ps.Stop();
    EXPECT_FALSE(ps.isEmitting());
    // An explicit Stop ends isPlaying at once, even with particles in the air. A run that ends by
    // itself keeps it true until the last particle has died.
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.IsAlive());

    int last = ps.particleCount();
    for (int frame = 0; frame < 29; ++frame) {  // less than 0.5 s: the newest are still alive
        world.Step();
        EXPECT_LE(ps.particleCount(), last) << "no new particles after Stop";
        last = ps.particleCount();
    }
    EXPECT_GT(ps.particleCount(), 0);
    // Together with the 29 frames above this makes 31, about 0.517 s, which is past the lifetime
    // of the newest particle.
    world.Step(2);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isStopped());
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, ClearingEmptiesAtOnce) {
    struct Case {
        std::string name;
        std::function<void(ParticleSystem&)> clear;
        bool playsOn;
    };
    const std::vector<Case> cases = {
        {"Clear keeps the run", [](ParticleSystem& s) { s.Clear(); }, true},
        {"Stop and clear ends it",
         [](ParticleSystem& s) { s.Stop(ParticleStopBehavior::StopEmittingAndClear); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Restart();
        ParticleSystem& ps = Make([](ParticleSystem& s) {
            s.main.looping = true;
            s.emission.rateOverTime = 60.0f;
        });
        RunUntil(0.5);
        ASSERT_GT(ps.particleCount(), 0);
        c.clear(ps);
        EXPECT_EQ(ps.particleCount(), 0);
        EXPECT_EQ(ps.isPlaying(), c.playsOn);
        // At 60 births per second three frames are enough for a system that still runs to show new
        // particles, while a stopped one stays empty.
        world.Step(3);
        EXPECT_EQ(ps.particleCount() > 0, c.playsOn);
    }
}

TEST_F(ParticleSystemTest, ALoopingRunStartsOverAndOneThatDoesNotEnds) {
    for (const bool looping : {true, false}) {
        SCOPED_TRACE(looping ? "looping" : "once");
        world.Restart();
        ParticleSystem& ps = Make([&](ParticleSystem& s) {
            s.main.looping = looping;
            s.emission.bursts = {{0.0f, 5, 1, 0.01f, 1.0f}};
        });
        // Runs of 1 s start at 0, 1 and 2 s, so looping gives three bursts of 5. The particles
        // live 10 s, so all 15 are still there.
        RunUntil(2.5);
        EXPECT_EQ(ps.particleCount(), looping ? 15 : 5) << "a burst per run started";
        EXPECT_EQ(ps.isEmitting(), looping);
        EXPECT_TRUE(ps.isPlaying()) << "particles of the run are still alive";
    }

    // A run that does not loop goes on until its last particle has died.
    world.Restart();
    ParticleSystem& ps = Make([](ParticleSystem& s) {
        s.main.startLifetime = 0.3f;
        s.emission.rateOverTime = 20.0f;
    });
    // The last births come just before 1.0 s and live 0.3 s. At 1.2 s emission is over but some
    // are alive; by 1.4 s all are gone.
    RunUntil(1.2);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());
    RunUntil(1.4);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());

    // Play again starts a new run from its beginning.
    ps.Play();
    // Checked without a step, so Play itself must rewind the time and switch emission back on.
    EXPECT_TRUE(ps.isEmitting());
    EXPECT_EQ(ps.time(), 0.0f);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEveryKindOfBirth) {
    ParticleSystem& ps = Make([](ParticleSystem& s) {
        s.main.maxParticles = 20;
        s.main.looping = true;
        s.emission.rateOverTime = 600.0f;
        s.emission.bursts = {{0.0f, 50, 1, 0.01f, 1.0f}};
    });
    // This single frame asks for 50 from the burst and 10 from the rate, well past the cap of 20.
    world.Step();
    EXPECT_EQ(ps.particleCount(), 20);
    ps.Emit(5);
    world.Step(10);
    EXPECT_EQ(ps.particleCount(), 20);
    // Empties the system first, so the 20 counted next can only come from Emit.
    ps.Stop(ParticleStopBehavior::StopEmittingAndClear);
    ps.Emit(50);
    EXPECT_EQ(ps.particleCount(), 20) << "Emit works without a run, within the cap";
}

TEST_F(ParticleSystemTest, PlayOnAwakeFiresWhenTheObjectIsActivated) {
    // The confetti waits inactive at the finish line and fires when it is switched on.
    for (const bool playOnAwake : {true, false}) {
        SCOPED_TRACE(playOnAwake ? "plays on awake" : "waits for Play");
        world.Restart();
        GameObject& confetti = world.Create("Confetti");
        // Built by hand rather than with Make, which would activate the object before the test
        // could observe it waiting.
        confetti.SetActive(false);
        auto& ps = confetti.AddComponent<ParticleSystem>();
        ps.main.looping = false;
        ps.main.playOnAwake = playOnAwake;
        ps.emission.rateOverTime = 0.0f;
        ps.emission.bursts = {{0.0f, 40, 1, 0.01f, 1.0f}};
        world.Step(5);
        EXPECT_EQ(ps.particleCount(), 0) << "nothing while inactive";

        confetti.SetActive(true);
        // Activation alone starts the run, but the burst is only counted after the next step.
        EXPECT_EQ(ps.isPlaying(), playOnAwake);
        world.Step();
        EXPECT_EQ(ps.particleCount(), playOnAwake ? 40 : 0);

        // In the pass that waits for Play this is the first call and fires the burst. In the other
        // pass a restart would fire it again and give 80 instead of 40.
        ps.Play();  // a second Play during the run changes nothing
        world.Step();
        EXPECT_EQ(ps.particleCount(), 40);
    }
}

TEST_F(ParticleSystemTest, ASeedGivesTheSameParticlesEveryTime) {
    const auto run = [this](uint64_t engineSeed, bool autoSeed) {
        world.Restart();
        // Must come before Make: with an automatic seed the particles depend on the state of the
        // engine's generator when the system is set up.
        Random::InitState(engineSeed);
        ParticleSystem& ps = Make([&](ParticleSystem& s) {
            s.main.useAutoRandomSeed = autoSeed;
            s.main.randomSeed = 99;
            s.main.startSpeed = {1.0f, 3.0f};
            s.main.startSize = {0.1f, 0.3f};
            s.main.startColor = RandomColor({1, 0, 0, 1}, {0, 0, 1, 1});
            s.emission.rateOverTime = 60.0f;
            s.shape.enabled = true;
            s.shape.type = ParticleShapeType::Sphere;
        });
        world.Step(20);
        std::vector<glm::vec4> look;
        // Packs position, size and red into one vector, so a single comparison covers the
        // randomised shape, size and colour. The comparison is exact, with no tolerance.
        for (const Particle& p : ps.particles())
            look.emplace_back(p.position, p.size + p.color.r);
        return look;
    };
    const auto first = run(42, true);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(run(42, true), first);
    // Guards against a seed that is ignored, which would let the equality above pass as well.
    EXPECT_NE(run(43, true), first);
    EXPECT_EQ(run(1, false), run(2, false)) << "a fixed seed ignores the engine's";
}

TEST_F(ParticleSystemTest, ParticlesFlyBallisticallyWhateverTheFrameRate) {
    struct Case {
        std::string name;
        float frameDelta;
        float timeScale;
        float simulationSpeed;
        bool unscaled;
        double hostSeconds;  // all give 0.5 s of particle time
    };
    // Particle time is host time times the time scale times the simulation speed: 1.0 s at half
    // scale gives 0.5 s, and so does 0.25 s at double speed. The unscaled case leaves out the time
    // scale, which is 0 there.
    const std::vector<Case> cases = {
        {"30 fps", 1.0f / 30, 1.0f, 1.0f, false, 0.5},
        {"144 fps", 1.0f / 144, 1.0f, 1.0f, false, 0.5},
        {"slow motion", 1.0f / 60, 0.5f, 1.0f, false, 1.0},
        {"double speed", 1.0f / 60, 1.0f, 2.0f, false, 0.25},
        {"unscaled through a pause", 1.0f / 60, 0.0f, 1.0f, true, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The frame length is given to the restart, so each case begins at time zero with its own
        // step size.
        world.Restart(c.frameDelta);
        world.SetTimeScale(c.timeScale);
        ParticleSystem& ps = Make([&](ParticleSystem& s) {
            s.main.startSpeed = 4.0f;
            s.main.gravityModifier = 1.0f;
            s.main.simulationSpeed = c.simulationSpeed;
            s.main.useUnscaledTime = c.unscaled;
            s.main.rotationSpeed = 90.0f;
        });
        ps.Emit(1);
        world.StepSeconds(c.hostSeconds);
        ASSERT_EQ(ps.particleCount(), 1);
        const Particle& p = ps.particles()[0];
        // Start speed 4 for 0.5 s gives 2 units.
        EXPECT_NEAR(p.position.z, 2.0f, 1e-4f);
        // The tolerance demands an exact parabola. Adding velocity times the frame length after
        // updating the velocity would be off by about 0.08 units at 30 fps.
        EXPECT_NEAR(p.position.y, -0.5f * 9.81f * 0.25f, 1e-4f);
        EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-4f);
        EXPECT_NEAR(p.rotation, 45.0f, 1e-3f);
        EXPECT_NEAR(p.remainingLifetime, 9.5f, 1e-4f);
        // 0.5 s of a 10 s lifetime.
        EXPECT_NEAR(p.NormalizedAge(), 0.05f, 1e-5f);
    }

    // Paused game time stops a system on scaled time.
    world.Restart();
    world.SetTimeScale(0.0f);
    ParticleSystem& ps = Make();
    ps.Emit(1);
    world.Step(30);
    EXPECT_EQ(ps.particles()[0].position, glm::vec3(0.0f));
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheObjectWorldOnesStayBehind) {
    for (const SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
        const bool local = space == SimulationSpace::Local;
        SCOPED_TRACE(local ? "local" : "world");
        world.Restart();
        ParticleSystem& ps = Make([&](ParticleSystem& s) {
            s.main.simulationSpace = space;
            s.main.startSpeed = 2.0f;
            s.main.gravityModifier = 1.0f;
        });
        Transform& t = ps.transform();
        t.SetLocalPosition({1, 0, 0});
        t.SetLocalEulerAngles({0, 90, 0});  // local +z is world +x
        // Gravity applied in local space without undoing this scale would make the local particle
        // fall three times as far, about 3.68 units instead of 1.23.
        t.SetLocalScale({1, 3, 1});         // stretched upwards, which gravity must not feel
        ps.Emit(1);
        t.SetLocalPosition({1, 0, 5});  // the emitter moves on right after the birth
        world.StepSeconds(0.5);

        const Particle& p = ps.particles()[0];
        // SimulationToWorld is used for both spaces, so the checks below can compare world
        // positions whichever space the particles are stored in.
        const glm::vec3 worldPos = glm::vec3(ps.SimulationToWorld() * glm::vec4(p.position, 1.0f));
        // A local particle is carried along to the object's new place, while a world one keeps the
        // place it was emitted from.
        const glm::vec3 born = local ? glm::vec3(1, 0, 5) : glm::vec3(1, 0, 0);
        // Speed 2 for 0.5 s is 1 unit, along world +x because of the 90 degree turn.
        EXPECT_NEAR(worldPos.x, born.x + 1.0f, 1e-4f) << "flies along the emitter's forward";
        EXPECT_NEAR(worldPos.y, -0.5f * 9.81f * 0.25f, 1e-4f) << "gravity pulls down in the world";
        EXPECT_NEAR(worldPos.z, born.z, 1e-4f);
    }
}

TEST_F(ParticleSystemTest, ParticlesAreBornOnTheirShapeWithTheirStartValues) {
    struct Case {
        std::string name;
        Configure shape;
        std::function<bool(const Particle&)> onShape;
    };
    const auto near = [](float a, float b) { return std::abs(a - b) < 1e-4f; };
    const std::vector<Case> cases = {
        {"cone rim, no spread",
         [](ParticleSystem& s) {
             s.shape.type = ParticleShapeType::Cone;
             s.shape.angle = 0.0f;
             // Zero thickness leaves only the outer edge to be born on; the default radius of 1 is
             // what the check measures.
             s.shape.radiusThickness = 0.0f;
         },
         [&](const Particle& p) {
             return near(glm::length(glm::vec2(p.position)), 1.0f) && near(p.position.z, 0.0f) &&
                    near(p.velocity.z, 1.0f);
         }},
        {"cone rim spreads by its angle",
         [](ParticleSystem& s) {
             s.shape.type = ParticleShapeType::Cone;
             s.shape.angle = 30.0f;
             s.shape.radiusThickness = 0.0f;
         },
         [&](const Particle& p) { return near(p.velocity.z, std::cos(glm::radians(30.0f))); }},
        {"cone turned to fire upwards",
         [](ParticleSystem& s) {
             s.shape.type = ParticleShapeType::Cone;
             s.shape.angle = 0.0f;
             s.shape.radius = 0.0f;
             // Turning by -90 degrees about x takes +z to +y. With radius 0 every particle starts
             // at the shape's own position.
             s.shape.rotation = {-90.0f, 0.0f, 0.0f};
             s.shape.position = {0.0f, 2.0f, 0.0f};
         },
         [&](const Particle& p) { return near(p.velocity.y, 1.0f) && near(p.position.y, 2.0f); }},
        {"sphere surface, flying outwards",
         [](ParticleSystem& s) {
             s.shape.type = ParticleShapeType::Sphere;
             s.shape.radius = 2.0f;
             s.shape.radiusThickness = 0.0f;
         },
         [&](const Particle& p) {
             // Dividing by the radius of 2 gives the unit direction outwards. Its product with a
             // velocity of length 1 reaches 1 only when both point the same way.
             return near(glm::length(p.position), 2.0f) &&
                    near(glm::dot(p.position / 2.0f, p.velocity), 1.0f);
         }},
        {"inside a sphere", [](ParticleSystem& s) { s.shape.type = ParticleShapeType::Sphere; },
         [](const Particle& p) { return glm::length(p.position) <= 1.0f + 1e-5f; }},
        {"inside a box, along +z",
         [](ParticleSystem& s) {
             s.shape.type = ParticleShapeType::Box;
             s.shape.boxSize = {2, 4, 6};
         },
         [&](const Particle& p) {
             // The limits are half of the box size on each axis, as the box is centred on the
             // origin.
             return std::abs(p.position.x) <= 1 && std::abs(p.position.y) <= 2 &&
                    std::abs(p.position.z) <= 3 && near(p.velocity.z, 1.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Restart();
        ParticleSystem& ps = Make([&](ParticleSystem& s) {
            s.shape.enabled = true;
            s.main.startLifetime = {0.5f, 1.0f};
            s.main.startSize = {0.1f, 0.2f};
            s.main.startRotation = {-180.0f, 180.0f};
            s.main.startColor = RandomColor({1, 0, 0, 1}, {1, 1, 0, 1});
            c.shape(s);
        });
        // Emitted and examined without a step between, so positions and velocities are still those
        // of birth.
        ps.Emit(200);
        for (const Particle& p : ps.particles()) {
            ASSERT_TRUE(c.onShape(p))
                << "position " << p.position.x << ", " << p.position.y << ", " << p.position.z;
            ASSERT_TRUE(p.startLifetime >= 0.5f && p.startLifetime <= 1.0f);
            ASSERT_TRUE(p.size >= 0.1f && p.size <= 0.2f);
            ASSERT_TRUE(p.rotation >= -180.0f && p.rotation <= 180.0f);
            // A random colour lies between its two ends: red is 1 in both, so only green may vary.
            ASSERT_TRUE(p.color.r == 1.0f && p.color.g >= 0.0f && p.color.g <= 1.0f);
        }
        // Lifetimes range from 0.5 to 1.0 s, so 0.45 s is before the earliest death and 1.05 s
        // after the latest.
        RunUntil(0.45);
        EXPECT_EQ(ps.particleCount(), 200) << "none dies before its lifetime";
        RunUntil(1.05);
        EXPECT_EQ(ps.particleCount(), 0) << "all die by their lifetime";
    }
}

TEST_F(ParticleSystemTest, TheRendererBoundsHoldEveryParticle) {
    ParticleSystem& ps = Make([](ParticleSystem& s) {
        s.shape.enabled = true;
        s.shape.type = ParticleShapeType::Box;
        s.main.startSpeed = 0.0f;
        s.main.startSize = 0.5f;
    });
    auto& renderer = ps.gameObject().AddComponent<ParticleSystemRenderer>();
    ps.transform().SetLocalPosition({0, 10, 0});
    // An empty system reports a box of no size at the object's position, not at the world origin.
    EXPECT_EQ(renderer.bounds(), (Bounds{{0, 10, 0}, glm::vec3(0.0f)})) << "no particles yet";
    ps.Emit(50);
    const Bounds b = renderer.bounds();
    for (const Particle& p : ps.particles()) {
        // Particle positions are relative to the object here, so its height of 10 is added to
        // compare with the world bounds.
        const glm::vec3 centre = p.position + glm::vec3(0, 10, 0);
        // Size 0.5 reaches 0.25 from the centre; 0.24 stays just inside, so rounding cannot fail
        // the check.
        EXPECT_TRUE(b.Contains(centre + 0.24f) && b.Contains(centre - 0.24f));
    }
    // Keeps the bounds tight as well, since a huge box would pass the loop above. Births reach 0.5
    // above the object and a particle adds 0.25.
    EXPECT_LE(b.max().y, 10.5f + 0.25f + 1e-5f);
}

}  // namespace
}  // namespace engine
