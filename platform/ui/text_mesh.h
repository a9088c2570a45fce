// TextMesh: a text label placed in the 3D world (not on the UI canvas).
//
// It carries only what game code and tweens set: the string, the colour (RGBA, 0..1; alpha fades
// it), the font, its size and the width of a border round the glyphs, in world units.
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
    /// Width of a border drawn around every glyph, in world units (0: none), so a label reads over
    /// bright soap and sky alike. Drawn up to a fifth of the font size.
    float outlineWidth = 0.0f;
    /// Colour of that border (RGBA, 0..1); the label's alpha fades it too.
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace engine
