// TextMesh: a text label placed in the 3D world (not on the UI canvas).
//
// It carries only what game code and tweens set: the string, the colour (RGBA, 0..1; alpha fades
// it), the font and its size in world units.
#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "platform/scene/component.h"

namespace engine {

class TextMesh : public Behaviour {
  public:
    std::string text;
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    /// Name of the font in content; empty means the game's default font.
    std::string font;
    /// Height of a line of text in world units.
    float fontSize = 1.0f;
};

}  // namespace engine
