// Text: a UI text label's content and colour.
//
// The canvas draws it; game code and tweens only set the string and the colour (RGBA, 0..1).
#pragma once

#include <string>

#include "platform/ui/graphic.h"

namespace engine {

class Text : public Graphic {
public:
    /// What the label shows.
    std::string text;
};

}  // namespace engine
