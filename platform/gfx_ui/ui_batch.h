// UiBatch: turns UI graphics and text labels into the quads the UI shader draws.
//
// Every element becomes one quad (a text label one quad per glyph) of four UiVertex, all in
// one vertex list, so a whole frame draws with one buffer upload and one draw call. A quad
// carries what its fragment needs to compute the element's shape (ui_shaders.h): the point in
// the shape's own space, the point in the element's rectangle for the fill, the colours and the
// shape settings. CPU only; the renderer uploads the list.
#pragma once

#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/gfx_ui/font_atlas.h"

namespace engine {

class Graphic;
class TextMesh;

/// What a quad draws (UiVertex::params.x).
enum class UiQuadKind : int {
    Rectangle = 0,  ///< rounded rectangle (radii 0: the plain rectangle)
    Circle = 1,
    Triangle = 2,
    Pentagon = 4,
    Hexagon = 5,
    Star = 6,
    Glyph = 10,  ///< a glyph of the distance-field font atlas
};

struct UiVertex {
    glm::vec3 position{0.0f};  ///< screen pixels (UI) or world units (3D labels)
    glm::vec2 local{0.0f};  ///< shape space: local units from the shape's centre, unrotated; glyphs: atlas uv
    glm::vec2 rectUv{0.0f};  ///< 0..1 across the element's rectangle (beyond it in the edge margin)
    glm::vec4 color{1.0f};   ///< straight alpha
    glm::vec4 outlineColor{0.0f};
    glm::vec4 params{
        0.0f};              ///< kind, stroke width, falloff, outline width (local units; glyphs: atlas value)
    glm::vec4 shape{0.0f};  ///< half size, then per kind: circle (radius), pentagon (tip), hexagon (tips),
                            ///< star (points, inset)
    glm::vec4 radii{
        0.0f};  ///< rectangle corners (bottom-left, bottom-right, top-right, top-left); star: point rounding
    glm::vec4 fill{
        0.0f};  ///< fill amount, method (0 none, 1 horizontal, 2 vertical, 3 radial), origin, clockwise
};

class UiBatch {
  public:
    std::vector<UiVertex> vertices;

    void Clear() { vertices.clear(); }
    size_t quadCount() const { return vertices.size() / 4; }

    /// Appends an active graphic drawn on a canvas: Image, ProceduralImage or Text. Graphics
    /// without a RectTransform, fully transparent ones and other kinds add nothing.
    void AddGraphic(const Graphic& graphic, const FontAtlas& font);
    /// Appends a 3D text label in world units.
    void AddTextMesh(const TextMesh& label, const FontAtlas& font);

    /// The face a Text or TextMesh of this font name and style is drawn with.
    static FontFace FaceFor(const std::string& fontName, bool boldStyle);

  private:
    // `outline`: the border's reach in atlas value units (0: none) and its colour.
    void AddGlyphs(const std::vector<GlyphQuad>& glyphs, const glm::mat4& toScreen, glm::vec4 color,
                   bool keepDepth, float outline = 0.0f, glm::vec4 outlineColor = glm::vec4(0.0f));

    std::vector<GlyphQuad> glyphScratch;
};

}  // namespace engine
