/*
 * Limits the stored weight for blending: 1.5 gives 1, -0.2 gives 0.
 */
#include "platform/post/volume.h"

#include <algorithm>

namespace engine {

float Volume::BlendWeight() const {
    return std::clamp(weight, 0.0f, 1.0f);
}

}  // namespace engine
