#include "platform/tween/smoothing.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A smooth time of 0 would mean an infinitely stiff follow; keep it just above.
constexpr float kMinSmoothTime = 1e-4f;

// The follow is the spring x'' = −ω²x − 2ωx' on the offset x = value − target, with ω = 2 / smoothTime.
// Its exact solution over dt is x(dt) = (x + (v + ωx)dt)·e^(−ω·dt), v(dt) = (v − ω(v + ωx)dt)·e^(−ω·dt),
// so the step does not depend on the frame rate.
struct Damped {
    float omega;
    float decay;
};

Damped Solve(float smoothTime, float deltaTime) {
    const float omega = 2.0f / std::max(smoothTime, kMinSmoothTime);
    return {omega, std::exp(-omega * deltaTime)};
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    const Damped d = Solve(smoothTime, deltaTime);
    // A speed cap bounds how far away the target may seem.
    const float reach = maxSpeed * std::max(smoothTime, kMinSmoothTime);
    const float offset = std::clamp(current - target, -reach, reach);
    const float pull = (velocity + d.omega * offset) * deltaTime;
    const float next = current - offset + (offset + pull) * d.decay;
    velocity = (velocity - d.omega * pull) * d.decay;
    // Passing a target that stands still would be overshoot: stop on it.
    if ((target - current > 0.0f) == (next > target)) {
        velocity = 0.0f;
        return target;
    }
    return next;
}

glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    const Damped d = Solve(smoothTime, deltaTime);
    const float reach = maxSpeed * std::max(smoothTime, kMinSmoothTime);
    glm::vec3 offset = current - target;
    const float distance = glm::length(offset);
    if (distance > reach) offset *= reach / distance;
    const glm::vec3 pull = (velocity + d.omega * offset) * deltaTime;
    const glm::vec3 next = current - offset + (offset + pull) * d.decay;
    velocity = (velocity - d.omega * pull) * d.decay;
    if (glm::dot(target - current, next - target) > 0.0f) {
        velocity = glm::vec3(0.0f);
        return target;
    }
    return next;
}

float SpringStep(float current, float target, float& velocity, float stiffness, float damping,
                 float deltaTime) {
    // Velocity first, then position with the new velocity: this keeps an undamped spring from gaining energy.
    velocity += (stiffness * (target - current) - damping * velocity) * deltaTime;
    return current + velocity * deltaTime;
}

glm::vec3 SpringStep(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float stiffness, float damping,
                     float deltaTime) {
    velocity += (stiffness * (target - current) - damping * velocity) * deltaTime;
    return current + velocity * deltaTime;
}

}  // namespace engine
