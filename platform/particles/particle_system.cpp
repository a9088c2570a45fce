#include "platform/particles/particle_system.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include <glm/gtc/constants.hpp>

#include "platform/base/random.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace engine {

namespace {
constexpr float kMinDuration = 0.05f;
constexpr float kGravity = 9.81f;
}  // namespace

float ParticleSystem::Generator::Value() {
    // splitmix64: one multiply-xorshift mix per draw; the top 24 bits make the float.
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
}

float ParticleSystem::Duration() const {
    return std::max(main.duration, kMinDuration);
}

void ParticleSystem::Seed() {
    random.state =
        main.useAutoRandomSeed ? static_cast<uint64_t>(Random::Range(0, INT_MAX)) : main.randomSeed;
    seeded = true;
}

void ParticleSystem::Play() {
    if (playing) return;
    playing = true;
    runTime = 0.0f;
    rateCarry = 0.0;
    seeded = false;  // seeded at the first birth, so settings made right after AddComponent count
}

void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    playing = false;
    runTime = 0.0f;
    rateCarry = 0.0;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Clear() {
    live.clear();
}

void ParticleSystem::Emit(int count) {
    const glm::vec3 gravity = Gravity();
    for (int i = 0; i < count; ++i)
        Birth(0.0f, gravity);
}

glm::mat4 ParticleSystem::SimulationToWorld() const {
    return main.simulationSpace == SimulationSpace::Local ? transform().localToWorldMatrix()
                                                          : glm::mat4(1.0f);
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) Play();
}

void ParticleSystem::LateUpdate() {
    const float delta = main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Simulate(delta * main.simulationSpeed);
}

glm::vec3 ParticleSystem::Gravity() const {
    const glm::vec3 world(0.0f, -kGravity * main.gravityModifier, 0.0f);
    if (main.simulationSpace == SimulationSpace::World) return world;
    // Into local units, so that the pull seen in the world is the same whatever the object's
    // turn and scale; a flattened object (no inverse) falls back to its turn alone.
    const glm::mat3 toWorld(transform().localToWorldMatrix());
    if (std::abs(glm::determinant(toWorld)) < 1e-12f) return glm::inverse(transform().rotation()) * world;
    return glm::inverse(toWorld) * world;
}

void ParticleSystem::Advance(Particle& p, float delta, glm::vec3 gravity) const {
    // Exact for constant gravity, so the path does not depend on the frame rate.
    p.position += p.velocity * delta + 0.5f * gravity * delta * delta;
    p.velocity += gravity * delta;
    p.rotation += p.rotationSpeed * delta;
    p.remainingLifetime -= delta;
}

void ParticleSystem::Simulate(float delta) {
    if (!(delta > 0.0f)) return;
    const glm::vec3 gravity = Gravity();
    for (Particle& p : live)
        Advance(p, delta, gravity);
    std::erase_if(live, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
    if (!playing) return;

    const float duration = Duration();
    float left = delta;
    while (left > 0.0f && (main.looping || runTime < duration)) {
        const bool reachesEnd = left >= duration - runTime;
        const float end = reachesEnd ? duration : runTime + left;
        const float step = end - runTime;
        left = reachesEnd ? left - step : 0.0f;
        EmitBetween(runTime, end, left, gravity);
        runTime = end;
        if (reachesEnd && main.looping) runTime = 0.0f;
    }
    if (!main.looping && runTime >= duration && live.empty()) playing = false;
}

void ParticleSystem::EmitBetween(float from, float to, float frameEnd, glm::vec3 gravity) {
    if (!emission.enabled) return;
    if (emission.rateOverTime > 0.0f) {
        // In double, with a little slack, so a run of d seconds at r per second makes r × d
        // particles however its frames fall.
        const double rate = emission.rateOverTime;
        rateCarry += rate * (static_cast<double>(to) - static_cast<double>(from));
        while (rateCarry >= 1.0 - 1e-6) {
            rateCarry -= 1.0;
            // This one was due rateCarry / rate seconds before `to`.
            Birth(static_cast<float>(std::max(rateCarry, 0.0) / rate) + frameEnd, gravity);
        }
    }
    for (const ParticleBurst& burst : emission.bursts) {
        // Without a positive interval every cycle falls on the burst's time: one firing of them all.
        const bool spaced = burst.interval > 0.0f;
        const int cycles = spaced ? burst.cycles : 1;
        // In 64 bits: count × cycles of values set by code can pass an int.
        const int64_t count = spaced ? burst.count : int64_t{burst.count} * std::max(burst.cycles, 1);
        int k = 0;
        if (spaced && from > burst.time)
            k = static_cast<int>(std::ceil((from - burst.time) / burst.interval));
        for (; cycles <= 0 || k < cycles; ++k) {
            const float at = burst.time + static_cast<float>(k) * (spaced ? burst.interval : 0.0f);
            if (at >= to) break;
            if (at < from) continue;
            if (burst.probability < 1.0f) {
                if (!seeded) Seed();
                if (random.Value() >= burst.probability) continue;
            }
            // A full system births nothing more, so the loop stops there.
            for (int64_t i = 0; i < count && static_cast<int>(live.size()) < main.maxParticles; ++i)
                Birth(to - at + frameEnd, gravity);
        }
    }
}

void ParticleSystem::Birth(float age, glm::vec3 gravity) {
    if (static_cast<int>(live.size()) >= main.maxParticles) return;
    if (!seeded) Seed();
    const float pi = glm::pi<float>();

    glm::vec3 position(0.0f);
    glm::vec3 direction(0.0f, 0.0f, 1.0f);
    if (shape.enabled) {
        const float thickness = std::clamp(shape.radiusThickness, 0.0f, 1.0f);
        switch (shape.type) {
            case ParticleShapeType::Cone: {
                // Uniform over the ring's area between (1 - thickness) and 1 of the radius.
                const float inner = (1.0f - thickness) * (1.0f - thickness);
                const float r = std::sqrt(random.Range(inner, 1.0f));
                const float around = random.Range(0.0f, 2.0f * pi);
                const glm::vec2 disc(r * std::cos(around), r * std::sin(around));
                const float spread = glm::radians(std::clamp(shape.angle, 0.0f, 90.0f));
                position = glm::vec3(disc * shape.radius, 0.0f);
                direction = glm::normalize(glm::vec3(disc * std::sin(spread), std::cos(spread)));
                break;
            }
            case ParticleShapeType::Sphere: {
                const float z = random.Range(-1.0f, 1.0f);
                const float around = random.Range(0.0f, 2.0f * pi);
                const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
                direction = glm::vec3(ring * std::cos(around), ring * std::sin(around), z);
                // Uniform over the shell's volume.
                const float inner = std::pow(1.0f - thickness, 3.0f);
                position = direction * shape.radius * std::cbrt(random.Range(inner, 1.0f));
                break;
            }
            case ParticleShapeType::Box: {
                const glm::vec3 u(random.Value(), random.Value(), random.Value());
                position = (u - 0.5f) * shape.boxSize;
                break;
            }
        }
        const glm::quat turn = EulerToQuat(shape.rotation);
        position = shape.position + turn * position;
        direction = turn * direction;
    }

    Particle p;
    p.velocity = direction * random.Range(main.startSpeed);
    p.position = position;
    if (main.simulationSpace == SimulationSpace::World) {
        p.position = transform().TransformPoint(position);
        p.velocity = transform().TransformDirection(p.velocity);
    }
    p.size = random.Range(main.startSize);
    p.color = glm::mix(main.startColor.min, main.startColor.max, random.Value());
    p.rotation = random.Range(main.startRotation);
    p.rotationSpeed = random.Range(main.rotationSpeed);
    p.startLifetime = random.Range(main.startLifetime);
    p.remainingLifetime = p.startLifetime;
    if (age > 0.0f) Advance(p, age, gravity);
    if (p.remainingLifetime > 0.0f) live.push_back(p);
}

}  // namespace engine
