// FontAtlas: the game's two type faces baked into one signed-distance-field glyph atlas, and the
// text layout that places glyphs for a label.
//
// Each glyph is stored as a distance field (0.5 on the outline, rising inwards), so one bake at a
// modest size draws crisp text at any size. The atlas holds printable ASCII and a few symbols
// (the pointing hand, the star, the multiplication sign, the bullet) for both faces, in one
// single-channel image, so every label on screen draws from one texture.
//
// Layout works in label units, y up: fontSize is the height of one line (ascent to descent), the
// line advance is the face's line height times lineSpacing. Lines break at "\n" and, when a word
// would pass maxWidth, at the space before it. Pure CPU work, usable without a GPU.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class FontFace : uint8_t { Regular = 0, Bold = 1 };

/// Where a block of text sits in its box: 0 left/bottom, 0.5 centre, 1 right/top.
struct TextAnchor {
    float horizontal = 0.5f;
    float vertical = 0.5f;
};

/// One glyph to draw: its rectangle in label units and its part of the atlas (0..1, v down).
struct GlyphQuad {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
};

class FontAtlas {
  public:
    /// Pixel height of one line at bake time; the distance field reaches kPadding pixels out.
    static constexpr float kBakeLineHeight = 56.0f;
    static constexpr int kPadding = 7;

    /// Bakes both faces from TrueType file contents (regular, bold). False with a message when a
    /// font cannot be read or the glyphs do not fit the atlas.
    bool Bake(const std::vector<unsigned char>& regularTtf, const std::vector<unsigned char>& boldTtf,
              std::string* error);

    /// Atlas image: width × height bytes, row 0 at the top.
    int width() const { return atlasWidth; }
    int height() const { return atlasHeight; }
    const std::vector<uint8_t>& pixels() const { return atlas; }

    /// Whether the face has a glyph for the code point in the atlas.
    bool HasGlyph(FontFace face, char32_t codePoint) const;

    /// Width of one line of text (no line breaks) at `fontSize`, in label units.
    float LineWidth(FontFace face, std::u32string_view line, float fontSize) const;
    /// How far the atlas value moves per label unit of distance from a glyph's outline at
    /// `fontSize` (the value is 0.5 on the outline); the field reaches kPadding bake pixels out.
    float DistanceValuePerUnit(FontFace face, float fontSize) const;
    /// Line advance at `fontSize` and `lineSpacing`, in label units.
    float LineAdvance(FontFace face, float fontSize, float lineSpacing) const;

    /// Lays `utf8` out in the box from `boxMin` to `boxMax` (label units), breaking lines wider
    /// than the box where a space allows (a box of zero width never breaks), and appends its
    /// glyphs to `out`. Text taller or wider than the box overflows it about the anchor.
    void Layout(std::string_view utf8, FontFace face, float fontSize, float lineSpacing, glm::vec2 boxMin,
                glm::vec2 boxMax, TextAnchor anchor, std::vector<GlyphQuad>& out) const;

    /// Splits UTF-8 into code points; malformed bytes become U+FFFD.
    static std::u32string DecodeUtf8(std::string_view utf8);

  private:
    struct Glyph {
        float advance = 0.0f;    // bake pixels
        glm::vec2 offset{0.0f};  // bottom-left of the bitmap from the pen, bake pixels, y up
        glm::vec2 size{0.0f};    // bitmap size, bake pixels
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};
    };
    struct Face {
        std::vector<unsigned char> ttf;
        std::vector<char32_t> codePoints;  // sorted, parallel to glyphs
        std::vector<Glyph> glyphs;
        std::vector<int> glyphIndex;                          // the font's own glyph index, for kerning
        float scale = 1.0f;                                   // font units to bake pixels
        float ascent = 0.0f, descent = 0.0f, lineGap = 0.0f;  // bake pixels
        void* info = nullptr;                                 // stbtt_fontinfo, owned
    };

    const Glyph* Find(const Face& face, char32_t codePoint, int* glyphIndex) const;
    float Kerning(const Face& face, int left, int right) const;
    // Breaks a paragraph into lines no wider than maxWidth (label units) where spaces allow.
    void BreakLines(const Face& face, std::u32string_view paragraph, float fontSize, float maxWidth,
                    std::vector<std::u32string>& lines) const;
    float Width(const Face& face, std::u32string_view line, float fontSize) const;

    Face faces[2];
    int atlasWidth = 0;
    int atlasHeight = 0;
    std::vector<uint8_t> atlas;

  public:
    FontAtlas() = default;
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;
};

}  // namespace engine
