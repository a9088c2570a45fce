// ParticleSystem: a CPU particle effect (confetti, speed lines) that a renderer may draw.
//
// The simulation runs without any renderer: each frame, in LateUpdate (after Update and the
// tweens have moved things, so an emitter follows its object within the frame), the live
// particles age and move by the frame's scaled seconds times `main.simulationSpeed` (or the
// unscaled seconds with `main.useUnscaledTime`), the dead ones go, then the emission due in
// the frame is made. It only runs while the component is enabled on an active object.
//
// A run: Play() starts one (run time 0), emitting `emission.rateOverTime` particles per second
// and the bursts at their run times; a looping run starts over at `main.duration` for ever, a
// run that does not loop stops emitting at `main.duration` and ends once its last particle
// has died. Stop() ends the emission at once and lets the live particles finish their lives;
// Stop(StopEmittingAndClear) also removes them. With `main.playOnAwake` the system plays each
// time it becomes enabled and active (so activating a hidden confetti object fires it); code
// that makes a system which must wait sets playOnAwake off before the object is active (build
// it inactive, as content loading does). Settings are read as the simulation goes, so changing
// them right after AddComponent still shapes the first frame's particles.
//
// Particles are born on `shape` (in the object's local space), with the start values drawn from
// their ranges, and live `startLifetime` seconds. In Local simulation space the particles'
// positions and velocities are in the object's local space and move with it; in World space
// they are in world space from birth and stay where they were emitted. In Local space the
// object's scale scales the particles' motion as the world sees it (speeds included); in World
// space it only scales the shape. Gravity pulls (0, -9.81, 0) world units per second² times
// `main.gravityModifier` in either space, whatever the object's turn and scale. Newborns are
// placed where the emitter is at the end of the frame and aged by the part of the frame since
// their moment of birth.
//
// Randomness: each run takes its own generator, seeded when it makes its first particle from
// the engine's Random (one draw, so a seeded game repeats exactly), or from `main.randomSeed`
// when `main.useAutoRandomSeed` is off (so an effect looks the same every time).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/component.h"

namespace engine {

/// A value drawn uniformly between two ends each time it is used; equal ends give a constant.
struct RandomFloat {
    float min = 0.0f;
    float max = 0.0f;

    RandomFloat() = default;
    RandomFloat(float value) : min(value), max(value) {}
    RandomFloat(float min, float max) : min(min), max(max) {}
};

/// A colour drawn between two colours (one blend factor for all four channels).
struct RandomColor {
    glm::vec4 min{1.0f};
    glm::vec4 max{1.0f};

    RandomColor() = default;
    RandomColor(glm::vec4 color) : min(color), max(color) {}
    RandomColor(glm::vec4 min, glm::vec4 max) : min(min), max(max) {}
};

enum class SimulationSpace { Local, World };

enum class ParticleStopBehavior {
    /// Stop emitting; live particles finish their lives.
    StopEmitting,
    /// Stop emitting and remove the live particles.
    StopEmittingAndClear,
};

struct ParticleMainSettings {
    /// Length of one run, seconds; values under 0.05 count as 0.05.
    float duration = 5.0f;
    bool looping = true;
    /// Seconds each particle lives.
    RandomFloat startLifetime{5.0f};
    /// Speed at birth along the shape's direction, world units per second.
    RandomFloat startSpeed{5.0f};
    /// Size at birth, world units (the drawn quad's width).
    RandomFloat startSize{1.0f};
    /// Rotation at birth about the view axis, degrees.
    RandomFloat startRotation{0.0f};
    /// Spin, degrees per second.
    RandomFloat rotationSpeed{0.0f};
    RandomColor startColor{glm::vec4(1.0f)};
    /// Multiplies the world gravity of 9.81 units per second² downwards; 0 for none.
    float gravityModifier = 0.0f;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    /// Speeds the whole simulation up (2) or down (0.5).
    float simulationSpeed = 1.0f;
    /// Runs on unscaled time, through pauses and slow motion.
    bool useUnscaledTime = false;
    /// The most particles alive at once; births beyond it are dropped.
    int maxParticles = 1000;
    bool playOnAwake = true;
    bool useAutoRandomSeed = true;
    uint32_t randomSeed = 0;
};

/// `count` particles at run time `time`, repeated `cycles` times (0: every `interval` for ever
/// within the run) `interval` seconds apart; each firing happens with `probability` (0..1).
struct ParticleBurst {
    float time = 0.0f;
    int count = 30;
    int cycles = 1;
    float interval = 0.01f;
    float probability = 1.0f;
};

struct ParticleEmission {
    bool enabled = true;
    /// Particles per second, spread evenly over the run.
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
};

enum class ParticleShapeType {
    /// Born on a disc of `radius` in the local xy plane, flying along +z and spread outwards up
    /// to `angle` degrees at the rim.
    Cone,
    /// Born inside a sphere of `radius`, flying outwards from its centre.
    Sphere,
    /// Born inside a box of `boxSize`, flying along +z.
    Box,
};

struct ParticleShape {
    /// Off: every particle is born at the shape's position flying along +z.
    bool enabled = true;
    ParticleShapeType type = ParticleShapeType::Cone;
    /// Cone only: spread at the rim, degrees (0 .. 90).
    float angle = 25.0f;
    /// Cone and sphere, world units.
    float radius = 1.0f;
    /// Cone and sphere: the outer part of the radius births happen in; 1 the whole disc or
    /// ball, 0 only the rim or surface.
    float radiusThickness = 1.0f;
    /// Box only: full size along each axis.
    glm::vec3 boxSize{1.0f};
    /// Where the shape sits and how it is turned (Euler degrees) in the object's local space.
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
};

/// One live particle, in the system's simulation space (see the file comment).
struct Particle {
    glm::vec3 position{0.0f};
    /// World units per second.
    glm::vec3 velocity{0.0f};
    /// World units.
    float size = 1.0f;
    glm::vec4 color{1.0f};
    /// Degrees about the view axis, and degrees per second.
    float rotation = 0.0f;
    float rotationSpeed = 0.0f;
    /// Seconds it lives in all, and seconds it has left (> 0 while alive).
    float startLifetime = 1.0f;
    float remainingLifetime = 1.0f;

    /// 0 at birth, rising to 1 when it dies.
    float NormalizedAge() const {
        return startLifetime > 0.0f ? 1.0f - remainingLifetime / startLifetime : 1.0f;
    }
};

class ParticleSystem : public Behaviour {
  public:
    ParticleMainSettings main;
    ParticleEmission emission;
    ParticleShape shape;

    /// Starts a run from run time 0 unless one is running. Live particles are kept.
    void Play();
    /// Ends the emission (see ParticleStopBehavior). The run ends; particles may live on.
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    /// Removes every live particle at once; a running run keeps running.
    void Clear();
    /// Births `count` particles now, playing or not (up to maxParticles).
    void Emit(int count);

    /// A run is going: from Play until Stop, or until a run that does not loop has passed its
    /// duration and its last particle has died.
    bool isPlaying() const { return playing; }
    /// A run is going and still inside its emission time.
    bool isEmitting() const { return playing && (main.looping || runTime < Duration()); }
    /// No run and no live particle.
    bool isStopped() const { return !playing && live.empty(); }
    /// Emitting, or particles still alive.
    bool IsAlive() const { return isEmitting() || !live.empty(); }

    /// Seconds into the current loop of the run.
    float time() const { return runTime; }
    int particleCount() const { return static_cast<int>(live.size()); }
    /// The live particles, oldest first; valid until the next simulation step or change.
    std::span<const Particle> particles() const { return live; }
    /// Turns particle positions into world space: the object's local-to-world matrix in Local
    /// space, identity in World space.
    glm::mat4 SimulationToWorld() const;

    void OnEnable() override;
    void LateUpdate() override;

  private:
    // A small generator of this system's own; runs repeat for the same seed.
    struct Generator {
        uint64_t state = 0;
        float Value();  // uniform in [0, 1)
        float Range(float min, float max) { return min + (max - min) * Value(); }
        float Range(const RandomFloat& r) { return Range(r.min, r.max); }
    };

    float Duration() const;
    void Seed();
    void Simulate(float delta);
    // Ages and moves one particle by `delta` seconds.
    void Advance(Particle& p, float delta, glm::vec3 gravity) const;
    // Emission due in run time [from, to) of the current loop; `frameEnd` is how far from `to`
    // the frame ends, so newborns age by the rest of the frame.
    void EmitBetween(float from, float to, float frameEnd, glm::vec3 gravity);
    void Birth(float age, glm::vec3 gravity);
    glm::vec3 Gravity() const;

    std::vector<Particle> live;
    Generator random;
    bool seeded = false;
    bool playing = false;
    float runTime = 0.0f;
    double rateCarry = 0.0;  // fractional particle owed to the rate from earlier frames
};

}  // namespace engine
