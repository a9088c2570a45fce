#include "platform/particles/particle_system_renderer.h"

#include "platform/particles/particle_system.h"
#include "platform/scene/game_object.h"

namespace engine {

Bounds ParticleSystemRenderer::bounds() const {
    const ParticleSystem* system = gameObject().GetComponent<ParticleSystem>();
    // With nothing alive there is no box to build, so the base class answers.
    if (system == nullptr || system->particleCount() == 0) return Renderer::bounds();
    const glm::mat4 toWorld = system->SimulationToWorld();
    bool first = true;
    Bounds box;
    for (const Particle& p : system->particles()) {
        // Only the position goes through the matrix; size is already in world units, so object
        // scale leaves it alone.
        const Bounds one{glm::vec3(toWorld * glm::vec4(p.position, 1.0f)), glm::vec3(p.size * 0.5f)};
        // Starting from the first particle keeps the default box out of the result.
        if (first)
            box = one;
        else
            box.Encapsulate(one);
        first = false;
    }
    return box;
}

}  // namespace engine
