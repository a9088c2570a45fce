// The key light: the one light of the look, from above, behind the camera's left shoulder. The
// renderer lights and shadows the scene by it; game code asks it where shadows fall.
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

/// The way the key light travels (world space, unit length): shadows fall this way from what casts them.
inline const glm::vec3 kKeyLightDirection = glm::normalize(glm::vec3(0.45f, -0.85f, 0.35f));

}  // namespace engine
