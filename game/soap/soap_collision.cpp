/*
 * Turns the offset between this object and a piece's centre into a per-axis impulse, which
 * ApplyForce hands to the piece.
 */
#include "game/soap/soap_collision.h"

#include "game/soap/soap_piece.h"
#include "platform/scene/transform.h"

namespace {
// Below this length a direction counts as none.
constexpr float kNoDirection = 1e-5f;
}  // namespace

glm::vec3 SoapCollision::GetForceHorizon(const SoapPiece& piece) const {
    const glm::vec3 d = transform().position() - piece.center;
    const glm::vec3 horizon(-d.x * spreadRatio, 0.0f, d.z);
    const float length = glm::length(horizon);
    // With spreadRatio 1, an offset of 3 on x and 4 on z gives (-0.6, 0, 0.8).
    return length > kNoDirection ? horizon / length : glm::vec3(0.0f);
}

void SoapCollision::ApplyForce(SoapPiece& piece) {
    const glm::vec3 h = GetForceHorizon(piece);
    piece.ApplyForce(glm::vec3(force.x * h.x, force.y, force.z * h.z));
}
