/*
 * Bakes two TrueType faces into one distance-field image, then measures and places text from the
 * metrics kept with it. Bake has to succeed first: it fills each face's sorted code points,
 * metrics and scale, packs the bitmaps and writes each glyph's atlas rectangle back. Layout
 * decodes the text, splits it at newlines, wraps it through BreakLines and emits quads. Layout and
 * Width step through Find and Kerning in the same way, so measured and drawn widths agree. Metrics
 * stay in bake pixels and are scaled to the font size on use.
 */
#include "platform/gfx_ui/font_atlas.h"

#include <algorithm>
#include <cstring>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace engine {

namespace {

constexpr int kAtlasWidth = 1024;
constexpr unsigned char kOnEdge = 128;
// Symbols the UI content may use beside ASCII: pointing hand, star, multiplication sign, bullet.
constexpr char32_t kExtraCodePoints[] = {0x00D7, 0x2022, 0x2605, 0x261D};

stbtt_fontinfo& Info(void* info) {
    return *static_cast<stbtt_fontinfo*>(info);
}

}  // namespace

FontAtlas::~FontAtlas() {
    for (Face& face : faces)
        delete static_cast<stbtt_fontinfo*>(face.info);
}

std::u32string FontAtlas::DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        // A stray continuation byte, or a sequence cut short by the end of the text, gives one
        // U+FFFD and skips one byte, so the loop still advances.
        if (length == 0 || i + length > utf8.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask strips the length bits from the lead. The star is E2 98 85: 0xE2 & 0x0F is 2,
        // then six bits from each following byte make 0x98 and 0x2605.
        char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        bool ok = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            ok = ok && (next >> 6) == 0x2;
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a bad sequence only the lead is skipped, so the byte that broke it is read again:
        // C3 41 gives U+FFFD, then "A".
        i += ok ? length : 1;
    }
    return out;
}

bool FontAtlas::Bake(const std::vector<unsigned char>& regularTtf, const std::vector<unsigned char>& boldTtf,
                     std::string* error) {
    std::vector<char32_t> wanted;
    for (char32_t c = 32; c < 127; ++c)
        wanted.push_back(c);
    wanted.insert(wanted.end(), std::begin(kExtraCodePoints), std::end(kExtraCodePoints));
    // Find searches by bisection, so each face's code points must be in ascending order whatever
    // order the extras are listed in.
    std::sort(wanted.begin(), wanted.end());

    struct Bitmap {
        unsigned char* data;
        int w, h;
        Glyph* glyph;
    };
    std::vector<Bitmap> bitmaps;
    const std::vector<unsigned char>* sources[2] = {&regularTtf, &boldTtf};
    for (int f = 0; f < 2; ++f) {
        Face& face = faces[f];
        // stb_truetype reads from this buffer for as long as the font info is used, kerning
        // included, so the face keeps its own copy.
        face.ttf = *sources[f];
        delete static_cast<stbtt_fontinfo*>(face.info);
        face.info = new stbtt_fontinfo{};
        if (face.ttf.empty() || !stbtt_InitFont(&Info(face.info), face.ttf.data(),
                                                stbtt_GetFontOffsetForIndex(face.ttf.data(), 0))) {
            if (error)
                *error = f == 0 ? "the regular font could not be read" : "the bold font could not be read";
            return false;
        }
        stbtt_fontinfo& info = Info(face.info);
        // This scale makes ascent minus descent equal kBakeLineHeight; descent is negative in a
        // font whose letters reach below the baseline.
        face.scale = stbtt_ScaleForPixelHeight(&info, kBakeLineHeight);
        int ascent = 0, descent = 0, lineGap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
        face.ascent = ascent * face.scale;
        face.descent = descent * face.scale;
        face.lineGap = lineGap * face.scale;
        face.codePoints.clear();
        face.glyphIndex.clear();
        for (char32_t cp : wanted) {
            const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
            // Index 0 is the font's missing-glyph box. Such code points are left out so that
            // lookups fall back to "?", but the space stays, since its advance is needed.
            if (index == 0 && cp != U' ') continue;
            face.codePoints.push_back(cp);
            face.glyphIndex.push_back(index);
        }
        // Sized in full before the loop, because the bitmaps hold pointers into this vector that
        // growing it would break.
        face.glyphs.assign(face.codePoints.size(), Glyph{});
        for (size_t g = 0; g < face.codePoints.size(); ++g) {
            Glyph& glyph = face.glyphs[g];
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&info, face.glyphIndex[g], &advance, &bearing);
            glyph.advance = advance * face.scale;
            int w = 0, h = 0, xoff = 0, yoff = 0;
            // The value is 128 on the outline and changes by 128 / 7, about 18.3, per bake pixel,
            // so it reaches 0 at kPadding pixels outside.
            unsigned char* sdf =
                stbtt_GetGlyphSDF(&info, face.scale, face.glyphIndex[g], kPadding, kOnEdge,
                                  static_cast<float>(kOnEdge) / kPadding, &w, &h, &xoff, &yoff);
            if (sdf == nullptr) continue;  // blank glyph (space): advance only
            // stb gives yoff as the bitmap's top, y down from the baseline. With yoff -40 and h 47
            // the bottom edge is at 40 - 47 = -7, y up.
            glyph.offset = glm::vec2(static_cast<float>(xoff), static_cast<float>(-yoff - h));
            glyph.size = glm::vec2(static_cast<float>(w), static_cast<float>(h));
            bitmaps.push_back({sdf, w, h, &glyph});
        }
    }

    // Shelf packing, tallest first, one pixel apart so bilinear sampling never bleeds.
    std::vector<Bitmap*> order;
    // Taken only once the bitmaps vector has stopped growing, since these pointers go into it.
    for (Bitmap& b : bitmaps)
        order.push_back(&b);
    // The first glyph on a shelf is its tallest, so little height is wasted; glyphs of equal
    // height keep their bake order.
    std::stable_sort(order.begin(), order.end(),
                     [](const Bitmap* a, const Bitmap* b) { return a->h > b->h; });
    struct Place {
        int x, y;
    };
    std::vector<Place> places(bitmaps.size());
    int x = 1, y = 1, shelf = 0;
    bool fits = true;
    for (Bitmap* b : order) {
        // A glyph needs an empty column on each side, so the widest that fits is 1022 pixels.
        if (b->w + 2 > kAtlasWidth) fits = false;
        if (x + b->w + 1 > kAtlasWidth) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        // Places are indexed by bitmap, not by packing order, so the copy loop below can walk both
        // vectors together.
        places[b - bitmaps.data()] = {x, y};
        x += b->w + 1;
        shelf = std::max(shelf, b->h);
    }
    atlasWidth = kAtlasWidth;
    atlasHeight = y + shelf + 1;
    if (!fits || atlasHeight > 4096) {
        for (Bitmap& b : bitmaps)
            stbtt_FreeSDF(b.data, nullptr);
        if (error) *error = "the glyphs do not fit the font atlas";
        return false;
    }
    // Zero means far outside an outline, so the gaps between glyphs draw nothing.
    atlas.assign(static_cast<size_t>(atlasWidth) * atlasHeight, 0);
    for (size_t i = 0; i < bitmaps.size(); ++i) {
        const Bitmap& b = bitmaps[i];
        const Place p = places[i];
        for (int row = 0; row < b.h; ++row)
            std::memcpy(&atlas[static_cast<size_t>(p.y + row) * atlasWidth + p.x], b.data + row * b.w, b.w);
        b.glyph->uvMin =
            glm::vec2(static_cast<float>(p.x) / atlasWidth, static_cast<float>(p.y) / atlasHeight);
        b.glyph->uvMax = glm::vec2(static_cast<float>(p.x + b.w) / atlasWidth,
                                   static_cast<float>(p.y + b.h) / atlasHeight);
        stbtt_FreeSDF(b.data, nullptr);
    }
    return true;
}

// Bisects the sorted code points; the position found also indexes glyphs and glyphIndex. Returns
// null, with glyphIndex untouched, when the face lacks the code point.
const FontAtlas::Glyph* FontAtlas::Find(const Face& face, char32_t codePoint, int* glyphIndex) const {
    const auto it = std::lower_bound(face.codePoints.begin(), face.codePoints.end(), codePoint);
    if (it == face.codePoints.end() || *it != codePoint) return nullptr;
    const size_t i = static_cast<size_t>(it - face.codePoints.begin());
    if (glyphIndex) *glyphIndex = face.glyphIndex[i];
    return &face.glyphs[i];
}

bool FontAtlas::HasGlyph(FontFace face, char32_t codePoint) const {
    return Find(faces[static_cast<int>(face)], codePoint, nullptr) != nullptr;
}

// Gives the adjustment between two font glyph indices in bake pixels. Index 0 stands for no
// previous glyph, as at the start of a line, and gives no kerning.
float FontAtlas::Kerning(const Face& face, int left, int right) const {
    if (face.info == nullptr || left == 0 || right == 0) return 0.0f;
    return stbtt_GetGlyphKernAdvance(&Info(face.info), left, right) * face.scale;
}

// Sums kerned advances in bake pixels and scales once at the end: at fontSize 28, k is 28 / 56 =
// 0.5. A code point the face lacks is measured as "?", or skipped if that is lacking too.
float FontAtlas::Width(const Face& face, std::u32string_view line, float fontSize) const {
    const float k = fontSize / (face.ascent - face.descent);
    float pen = 0.0f;
    int previous = 0;
    for (char32_t cp : line) {
        int index = 0;
        const Glyph* glyph = Find(face, cp, &index);
        if (glyph == nullptr) glyph = Find(face, U'?', &index);
        if (glyph == nullptr) continue;
        pen += Kerning(face, previous, index) + glyph->advance;
        previous = index;
    }
    return pen * k;
}

float FontAtlas::LineWidth(FontFace face, std::u32string_view line, float fontSize) const {
    return Width(faces[static_cast<int>(face)], line, fontSize);
}

float FontAtlas::DistanceValuePerUnit(FontFace faceId, float fontSize) const {
    const Face& face = faces[static_cast<int>(faceId)];
    if (fontSize <= 0.0f) return 0.0f;
    const float bakePixelsPerUnit = (face.ascent - face.descent) / fontSize;
    // At fontSize 28 one label unit covers 2 bake pixels, so the value moves by 2 * 18.3 / 255,
    // about 0.14. Dividing by 255 turns byte steps into the 0..1 range a shader samples.
    return bakePixelsPerUnit * (static_cast<float>(kOnEdge) / kPadding) / 255.0f;
}

float FontAtlas::LineAdvance(FontFace faceId, float fontSize, float lineSpacing) const {
    const Face& face = faces[static_cast<int>(faceId)];
    // With a line gap of 7 bake pixels, fontSize 28 and lineSpacing 1 this is (56 + 7) * 28 / 56 =
    // 31.5.
    return (face.ascent - face.descent + face.lineGap) * fontSize / (face.ascent - face.descent) *
           lineSpacing;
}

// Fills lines greedily, measuring the whole candidate line each time so that kerning and spaces
// count. It adds at least one line, even for an empty paragraph, so blank lines keep their height.
void FontAtlas::BreakLines(const Face& face, std::u32string_view paragraph, float fontSize, float maxWidth,
                           std::vector<std::u32string>& lines) const {
    if (maxWidth <= 0.0f || Width(face, paragraph, fontSize) <= maxWidth) {
        lines.emplace_back(paragraph);
        return;
    }
    std::u32string line;
    size_t start = 0;
    while (start <= paragraph.size()) {
        size_t end = paragraph.find(U' ', start);
        if (end == std::u32string_view::npos) end = paragraph.size();
        const std::u32string_view word = paragraph.substr(start, end - start);
        std::u32string candidate = line.empty() ? std::u32string(word) : line + U' ' + std::u32string(word);
        // A word wider than maxWidth is not split: it goes on a line of its own and overflows. The
        // check for an empty line stops a blank line from being put before it.
        if (!line.empty() && Width(face, candidate, fontSize) > maxWidth) {
            lines.push_back(line);
            line = std::u32string(word);
        } else {
            line = std::move(candidate);
        }
        start = end + 1;
    }
    lines.push_back(line);
}

void FontAtlas::Layout(std::string_view utf8, FontFace faceId, float fontSize, float lineSpacing,
                       glm::vec2 boxMin, glm::vec2 boxMax, TextAnchor anchor,
                       std::vector<GlyphQuad>& out) const {
    const Face& face = faces[static_cast<int>(faceId)];
    // A face without glyphs also has no line height, and the scale below divides by it.
    if (face.glyphs.empty() || fontSize <= 0.0f) return;
    const std::u32string text = DecodeUtf8(utf8);
    std::vector<std::u32string> lines;
    const float boxWidth = boxMax.x - boxMin.x;
    // With <= a final newline still yields an empty last line, and empty text yields one line, so
    // lines.size() - 1 below cannot wrap round.
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        BreakLines(face, std::u32string_view(text).substr(start, end - start), fontSize, boxWidth, lines);
        start = end + 1;
    }

    const float k = fontSize / (face.ascent - face.descent);
    const float advance = LineAdvance(faceId, fontSize, lineSpacing);
    // The first line counts its full height and each later one a line advance, so spacing adds
    // nothing below the last line.
    const float blockHeight = fontSize + advance * static_cast<float>(lines.size() - 1);
    const float boxHeight = boxMax.y - boxMin.y;
    // Top edge of the block, y up. In a box from 0 to 100 with a block of 40, anchor 0 gives 40,
    // 0.5 gives 70 and 1 gives 100.
    const float top = boxMin.y + anchor.vertical * boxHeight + (1.0f - anchor.vertical) * blockHeight;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::u32string& line = lines[i];
        const float baseline = top - face.ascent * k - advance * static_cast<float>(i);
        // A line wider than the box makes the difference negative: 120 in a box of 100, centred,
        // starts 10 units left of it.
        float pen = boxMin.x + anchor.horizontal * (boxWidth - Width(face, line, fontSize));
        int previous = 0;
        for (char32_t cp : line) {
            int index = 0;
            const Glyph* glyph = Find(face, cp, &index);
            if (glyph == nullptr) glyph = Find(face, U'?', &index);
            if (glyph == nullptr) continue;
            pen += Kerning(face, previous, index) * k;
            previous = index;
            // Blank glyphs such as the space have no bitmap; they add no quad but still move the
            // pen.
            if (glyph->size.x > 0.0f) {
                GlyphQuad quad;
                quad.min = glm::vec2(pen, baseline) + glyph->offset * k;
                quad.max = quad.min + glyph->size * k;
                quad.uvMin = glyph->uvMin;
                quad.uvMax = glyph->uvMax;
                out.push_back(quad);
            }
            pen += glyph->advance * k;
        }
    }
}

}  // namespace engine
