// The UI shader's sources (GLSL ES 3.00, the same text for GL ES 3.0 and WebGL2).
//
// The fragment stage computes each element from its signed distance: negative inside the shape,
// in the element's local units. Coverage falls from 1 to 0 over the falloff width (at least one
// screen pixel, so every edge is anti-aliased); a stroke keeps a band of its width inside the
// edge; the outline colour fills the band of its width just outside; the image fill then cuts
// the result. Glyphs read their distance from the font atlas (0.5 on the outline). The output is
// premultiplied alpha, blended with (1, 1 − source alpha).
#pragma once

namespace engine::ui_shaders {

/// Attribute locations, in UiVertex order.
enum Attribute : unsigned {
    kPosition = 0,
    kLocal,
    kRectUv,
    kColor,
    kOutlineColor,
    kParams,
    kShape,
    kRadii,
    kFill,
    kAttributeCount
};

extern const char* const kVertex;
extern const char* const kFragment;

}  // namespace engine::ui_shaders
