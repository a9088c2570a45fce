/*
 * Ties the names content uses for particle effects to the C++ enums, settings and components
 * behind them. Enums come first, then the settings structs, then the two components, so each enum
 * and struct named here is registered ahead of the fields that use it. Only settings are listed:
 * run state such as the live particles and the run time has no field, and begins at its C++
 * defaults.
 */
#include "platform/particles/particle_components.h"

#include "platform/content/component_registry.h"
#include "platform/particles/particle_system.h"
#include "platform/particles/particle_system_renderer.h"
#include "platform/particles/random_value_codec.h"
#include "platform/render/render_components.h"

namespace engine {

void RegisterParticleComponents() {
    ComponentRegistry::RegisterEnum<SimulationSpace>(
        "SimulationSpace", {{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}});
    ComponentRegistry::RegisterEnum<ParticleShapeType>("ParticleShapeType",
                                                       {{"Cone", ParticleShapeType::Cone},
                                                        {"Sphere", ParticleShapeType::Sphere},
                                                        {"Box", ParticleShapeType::Box}});
    using M = ParticleRenderMode;
    ComponentRegistry::RegisterEnum<ParticleRenderMode>("ParticleRenderMode",
                                                        {{"Billboard", M::Billboard},
                                                         {"Stretch", M::Stretch},
                                                         {"HorizontalBillboard", M::HorizontalBillboard},
                                                         {"VerticalBillboard", M::VerticalBillboard},
                                                         {"Mesh", M::Mesh}});
    using Main = ParticleMainSettings;
    // No range is given for duration because ParticleSystem::Duration() raises anything below 0.05
    // when it is read. A simulationSpeed of 0 freezes the effect, since Simulate returns on a zero
    // step, and a maxParticles of 0 makes Birth drop every particle. The randomSeed value counts
    // only while useAutoRandomSeed is off.
    ComponentRegistry::RegisterStruct<Main>("ParticleMainSettings")
        .Field("duration", &Main::duration)
        .Field("looping", &Main::looping)
        .Field("startLifetime", &Main::startLifetime)
        .Field("startSpeed", &Main::startSpeed)
        .Field("startSize", &Main::startSize)
        .Field("startRotation", &Main::startRotation)
        .Field("rotationSpeed", &Main::rotationSpeed)
        .Field("startColor", &Main::startColor)
        .Field("gravityModifier", &Main::gravityModifier)
        .Field("simulationSpace", &Main::simulationSpace)
        .Field("simulationSpeed", &Main::simulationSpeed, FieldRange{0, 100})
        .Field("useUnscaledTime", &Main::useUnscaledTime)
        .Field("maxParticles", &Main::maxParticles, FieldRange{0, 100000})
        .Field("playOnAwake", &Main::playOnAwake)
        .Field("useAutoRandomSeed", &Main::useAutoRandomSeed)
        .Field("randomSeed", &Main::randomSeed);
    // Zero cycles repeats the burst until the run's duration ends. The interval matters here: at
    // zero or below, EmitBetween fires all cycles together, so count 30 with 3 cycles gives 90
    // particles at once.
    ComponentRegistry::RegisterStruct<ParticleBurst>("ParticleBurst")
        .Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count, FieldRange{0, 10000})
        .Field("cycles", &ParticleBurst::cycles, FieldRange{0, 10000})
        .Field("interval", &ParticleBurst::interval, FieldRange{0.001, 3600, true})
        .Field("probability", &ParticleBurst::probability);
    // The rate may be fractional per frame: at 10 per second, 0.016 second frames add 0.16 each,
    // so the first birth comes on the seventh.
    ComponentRegistry::RegisterStruct<ParticleEmission>("ParticleEmission")
        .Field("enabled", &ParticleEmission::enabled)
        .Field("rateOverTime", &ParticleEmission::rateOverTime, FieldRange{0, 100000})
        .Field("bursts", &ParticleEmission::bursts);
    // Birth clamps angle to 0..90 and radiusThickness to 0..1 on use, so neither needs a range
    // here.
    ComponentRegistry::RegisterStruct<ParticleShape>("ParticleShape")
        .Field("enabled", &ParticleShape::enabled)
        .Field("type", &ParticleShape::type)
        .Field("angle", &ParticleShape::angle)
        .Field("radius", &ParticleShape::radius)
        .Field("radiusThickness", &ParticleShape::radiusThickness)
        .Field("boxSize", &ParticleShape::boxSize)
        .Field("position", &ParticleShape::position)
        .Field("rotation", &ParticleShape::rotation);
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem")
        .Field("main", &ParticleSystem::main)
        .Field("emission", &ParticleSystem::emission)
        .Field("shape", &ParticleSystem::shape);
    // RendererFields adds the fields shared by renderers and hands the registration back, so the
    // particle fields chain on after it.
    RendererFields(ComponentRegistry::Register<ParticleSystemRenderer>("ParticleSystemRenderer"))
        .Field("renderMode", &ParticleSystemRenderer::renderMode)
        .Field("lengthScale", &ParticleSystemRenderer::lengthScale)
        .Field("velocityScale", &ParticleSystemRenderer::velocityScale)
        .Field("mesh", &ParticleSystemRenderer::mesh);
}

}  // namespace engine
