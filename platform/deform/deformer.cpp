/*
 * Blends in a straight line from the given point to its Full result; a factor of 0.5 lands
 * halfway.
 */
#include "platform/deform/deformer.h"

namespace engine {

glm::vec3 FactorDeformer::Deform(glm::vec3 point, float time) const {
    return point + (Full(point, time) - point) * factor;
}

}  // namespace engine
