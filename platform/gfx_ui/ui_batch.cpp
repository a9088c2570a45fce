/*
 * Turns UI elements and 3D labels into four-corner quads appended to one shared vertex list.
 * AddGraphic sorts its input by dynamic type: text is laid out by the font atlas and goes through
 * AddGlyphs, an image is built in place as a single quad, and other kinds add nothing. AddTextMesh
 * takes the same glyph path but keeps depth. Corners are pushed in groups of four, going round
 * from the bottom-left in local space, which quadCount and the renderer's index pattern rely on.
 */
#include "platform/gfx_ui/ui_batch.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/procedural_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_mesh.h"

namespace engine {

namespace {

// Splits a row-by-row index into anchor fractions: the remainder picks the column from left to
// right, the quotient the row, with y falling from 1 at the top. Index 5 is column 2 of row 1, so
// x is 1.0 and y is 0.5. Renumbering TextAlignment would break this.
TextAnchor AnchorOf(TextAlignment alignment) {
    const int i = static_cast<int>(alignment);
    return {0.5f * static_cast<float>(i % 3), 1.0f - 0.5f * static_cast<float>(i / 3)};
}

// The codes must match the ones the fragment shader's Filled tests. An image of another type gets
// 0, which makes the shader show the whole shape whatever its fill amount says.
float FillMethodCode(const Image& image) {
    if (image.type != ImageType::Filled) return 0.0f;
    switch (image.fillMethod) {
        case FillMethod::Horizontal:
            return 1.0f;
        case FillMethod::Vertical:
            return 2.0f;
        case FillMethod::Radial360:
            return 3.0f;
    }
    return 0.0f;
}

// The settings every vertex of one shape quad shares.
struct ShapeQuad {
    UiQuadKind kind = UiQuadKind::Rectangle;
    glm::vec2 center{0.0f};      // shape centre in the element's local units
    glm::vec2 halfExtent{0.0f};  // half size of the quad before the margin
    float rotation = 0.0f;       // degrees, counter-clockwise
    UiVertex common;
};

}  // namespace

FontFace UiBatch::FaceFor(const std::string& fontName, bool boldStyle) {
    return boldStyle || fontName.find("Bold") != std::string::npos ? FontFace::Bold : FontFace::Regular;
}

void UiBatch::AddGraphic(const Graphic& graphic, const FontAtlas& font) {
    const RectTransform* rectTransform = graphic.gameObject().GetComponent<RectTransform>();
    if (rectTransform == nullptr || graphic.color.a <= 0.0f) return;
    const glm::mat4 toScreen = graphic.transform().localToWorldMatrix();
    const Rect rect = rectTransform->rect();

    if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
        if (text->text.empty()) return;
        glyphScratch.clear();
        const bool bold = text->fontStyle == FontStyle::Bold || text->fontStyle == FontStyle::BoldItalic;
        const FontFace face = FaceFor(text->font, bold);
        font.Layout(text->text, face, text->fontSize, text->lineSpacing, rect.min, rect.max,
                    AnchorOf(text->alignment), glyphScratch);
        // The distance field reaches a few bake pixels past the outline; a border stops short of that.
        const float width = std::clamp(text->outlineWidth, 0.0f, 0.2f * text->fontSize);
        // The shader puts the border's edge at 0.5 minus this value, so the 0.45 cap keeps that
        // edge above zero, the lowest value the atlas can hold. A width of 10 at font size 20 was
        // already cut to 4 above.
        const float outline = std::min(width * font.DistanceValuePerUnit(face, text->fontSize), 0.45f);
        AddGlyphs(glyphScratch, toScreen, text->color, false, outline, text->outlineColor);
        return;
    }
    const auto* image = dynamic_cast<const Image*>(&graphic);
    if (image == nullptr) return;
    if (image->type == ImageType::Filled && image->fillAmount() <= 0.0f) return;

    const glm::vec2 size = rect.size();
    ShapeQuad quad;
    quad.center = rect.center();
    quad.halfExtent = 0.5f * glm::abs(size);
    UiVertex& v = quad.common;
    v.color = image->color;
    v.fill = glm::vec4(image->fillAmount(), FillMethodCode(*image), static_cast<float>(image->fillOrigin),
                       image->fillClockwise ? 1.0f : 0.0f);
    // Holds the rectangle's true half size for the shader; the quad itself may still grow below,
    // and the shape must not grow with it.
    v.shape = glm::vec4(quad.halfExtent, 0.0f, 0.0f);
    // Spare units around the shape, so the soft edge that falls outside it still has fragments to
    // land on. An outline of 3 and a falloff of 4 raise it to 9.
    float margin = 2.0f;
    if (const auto* procedural = dynamic_cast<const ProceduralImage*>(image)) {
        const float stroke = std::max(procedural->strokeWidth, 0.0f);
        const float falloff = std::max(procedural->falloff, 0.0f);
        const float outline = std::max(procedural->outlineWidth, 0.0f);
        v.params = glm::vec4(0.0f, stroke, falloff, outline);
        v.outlineColor = procedural->outlineColor;
        quad.rotation = procedural->shapeRotation;
        margin += outline + falloff;
        switch (procedural->shape) {
            case ProceduralShape::None:
                break;
            case ProceduralShape::Rectangle:
                v.radii = ProceduralImage::ClampedCornerRadii(procedural->rectangle.cornerRadii, size);
                break;
            case ProceduralShape::Circle: {
                quad.kind = UiQuadKind::Circle;
                const float radius = procedural->CircleRadius(size);
                v.shape.z = radius;
                // A circle may be larger than its rectangle: radius 50 in a 100 by 40 element
                // needs a 50 by 50 half size, or its top and bottom would be cut.
                quad.halfExtent = glm::max(quad.halfExtent, glm::vec2(radius));
                break;
            }
            case ProceduralShape::Triangle:
                quad.kind = UiQuadKind::Triangle;
                break;
            case ProceduralShape::Pentagon:
                quad.kind = UiQuadKind::Pentagon;
                v.shape.z = std::clamp(procedural->pentagon.tipSize, 0.0f, std::abs(size.y));
                break;
            case ProceduralShape::Hexagon:
                quad.kind = UiQuadKind::Hexagon;
                v.shape.z = std::clamp(procedural->hexagon.tipSizes.x, 0.0f, 0.5f * std::abs(size.x));
                v.shape.w = std::clamp(procedural->hexagon.tipSizes.y, 0.0f, 0.5f * std::abs(size.x));
                break;
            case ProceduralShape::StarPolygon: {
                quad.kind = UiQuadKind::Star;
                const StarPolygonShape& star = procedural->starPolygon;
                v.shape.z = std::max(3.0f, std::round(star.sideCount));
                v.shape.w = std::clamp(star.inset, 0.0f, 0.95f);
                v.radii.x = std::max(star.cornerRadius, 0.0f);
                // Moves the quad but not the rectangle, so the fill is still measured across the
                // element itself.
                quad.center += star.offset;
                break;
            }
        }
    }
    v.params.x = static_cast<float>(quad.kind);

    // Four corners of the quad, grown by the edge margin; the shape is sampled turned back by
    // the rotation, so the drawn shape turns counter-clockwise with it.
    const float radians = glm::radians(quad.rotation);
    const float c = std::cos(radians), s = std::sin(radians);
    glm::vec2 half = quad.halfExtent + glm::vec2(margin);
    // The half diagonal covers any angle: 30 by 40 becomes 50 by 50.
    if (quad.rotation != 0.0f) half = glm::vec2(glm::length(half));  // the turned shape stays inside
    const glm::vec2 corners[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    for (const glm::vec2& corner : corners) {
        UiVertex out = v;
        const glm::vec2 point = quad.center + corner;
        const glm::vec4 screen = toScreen * glm::vec4(point, 0.0f, 1.0f);
        // Depth is dropped so a tilted or offset element can't leave the thin -1 to 1 range of the
        // UI projection; list order alone decides what lies on top.
        out.position = glm::vec3(screen.x, screen.y, 0.0f);
        // This is the inverse rotation. At 90 degrees the corner (10, 10) samples the shape at
        // (10, -10), so the shape's lower right shows at the upper right.
        out.local = glm::vec2(c * corner.x + s * corner.y, -s * corner.x + c * corner.y);
        out.rectUv = (point - rect.min) / glm::max(glm::abs(size), glm::vec2(1e-6f));
        vertices.push_back(out);
    }
}

void UiBatch::AddTextMesh(const TextMesh& label, const FontAtlas& font) {
    if (label.text.empty() || label.color.a <= 0.0f) return;
    glyphScratch.clear();
    const FontFace face = FaceFor(label.font, false);
    // Both corners are the origin, so the label has no box to fit, only a point to be placed about
    // in its object's space.
    font.Layout(label.text, face, label.fontSize, 1.0f, glm::vec2(0.0f), glm::vec2(0.0f), TextAnchor{},
                glyphScratch);
    const float width = std::clamp(label.outlineWidth, 0.0f, 0.2f * label.fontSize);
    const float outline = std::min(width * font.DistanceValuePerUnit(face, label.fontSize), 0.45f);
    AddGlyphs(glyphScratch, label.transform().localToWorldMatrix(), label.color, true, outline,
              label.outlineColor);
}

void UiBatch::AddGlyphs(const std::vector<GlyphQuad>& glyphs, const glm::mat4& toScreen, glm::vec4 color,
                        bool keepDepth, float outline, glm::vec4 outlineColor) {
    UiVertex v;
    v.color = color;
    // The border fades with the text: outline alpha 0.8 on a label of alpha 0.5 gives 0.4.
    v.outlineColor = glm::vec4(glm::vec3(outlineColor), outlineColor.a * color.a);
    v.params.x = static_cast<float>(UiQuadKind::Glyph);
    v.params.w = outline;
    for (const GlyphQuad& g : glyphs) {
        // The atlas rows run top-down, so the quad's top edge samples uvMin.y.
        const glm::vec2 points[4] = {g.min, {g.max.x, g.min.y}, g.max, {g.min.x, g.max.y}};
        const glm::vec2 uvs[4] = {
            {g.uvMin.x, g.uvMax.y}, {g.uvMax.x, g.uvMax.y}, {g.uvMax.x, g.uvMin.y}, g.uvMin};
        for (int i = 0; i < 4; ++i) {
            UiVertex out = v;
            const glm::vec4 p = toScreen * glm::vec4(points[i], 0.0f, 1.0f);
            // World labels need z for the depth test; canvas text is flattened like the shapes.
            out.position = glm::vec3(p.x, p.y, keepDepth ? p.z : 0.0f);
            out.local = uvs[i];
            vertices.push_back(out);
        }
    }
}

}  // namespace engine
