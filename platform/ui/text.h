// Text: a UI text label.
//
// The canvas draws it (a later step lays the glyphs out); game code and tweens set the string,
// the colour (RGBA, 0..1, from Graphic) and the look below. Sizes are in the canvas's reference
// pixels, like every other UI length.
#pragma once

#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

#include "platform/ui/graphic.h"

namespace engine {

/// Where the lines sit inside the label's rectangle.
enum class TextAlignment : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class FontStyle : uint8_t { Normal, Bold, Italic, BoldItalic };

class Text : public Graphic {
  public:
    /// What the label shows; "\n" breaks a line.
    std::string text;
    /// Name of the font in content; empty means the game's default font.
    std::string font;
    /// Height of a line of text in reference pixels.
    float fontSize = 36.0f;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    FontStyle fontStyle = FontStyle::Normal;
    /// Line advance as a multiple of the font's own line height.
    float lineSpacing = 1.0f;
    /// Width of a border drawn around every glyph, in reference pixels (0: none), so a label
    /// stays readable over a busy or bright scene. Drawn up to a fifth of the font size.
    float outlineWidth = 0.0f;
    /// Colour of that border (RGBA, 0..1); the label's alpha fades it too.
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace engine
