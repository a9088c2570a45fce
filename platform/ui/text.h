// Text: a UI text label's content and colour.
//
// The canvas draws it; game code and tweens only set the string and the colour (RGBA, 0..1).
#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "platform/scene/component.h"

namespace engine {

class Text : public Behaviour {
  public:
    /// What the label shows.
    std::string text;
    /// Colour of the glyphs; alpha fades the label.
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine
