// Volume: a post-processing volume; weight blends its effects over the camera's image, 0 (none)
// to 1 (in full). Values outside 0..1 are kept as given and count as the nearer end when blended.
#pragma once

#include "platform/scene/component.h"

namespace engine {

class Volume : public Behaviour {
  public:
    float weight = 1.0f;

    /// The weight as it is blended: clamped to 0..1.
    float BlendWeight() const;
};

}  // namespace engine
