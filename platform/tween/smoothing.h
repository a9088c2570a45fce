// Smoothing helpers: per-frame steps that ease a value toward a moving target, for followers and
// cameras that cannot be a fixed-length tween. Call once per frame with that frame's delta time.
#pragma once

#include <limits>

#include <glm/glm.hpp>

namespace engine {

inline constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

/// One step of a critically damped follow of `target`: the fastest approach that never overshoots a
/// target standing still. `velocity` (units per second) carries the motion between calls; start it at
/// 0 and keep it with the follower. `smoothTime` is roughly the seconds to cover most of the way;
/// `maxSpeed` caps the speed (kNoSpeedLimit: no cap). Returns the new value; a deltaTime of 0 or less
/// changes nothing.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float deltaTime);

/// One step of a damped spring pulling `current` toward `target`: acceleration = stiffness × offset
/// − damping × velocity (per second²). Underdamped springs (damping² < 4 × stiffness) wobble past the
/// target before settling. Stable while deltaTime is small against 1 / sqrt(stiffness).
float SpringStep(float current, float target, float& velocity, float stiffness, float damping,
                 float deltaTime);
glm::vec3 SpringStep(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float stiffness, float damping,
                     float deltaTime);

}  // namespace engine
