/*
 * Checks FontAtlas from UTF-8 decoding through baking to the placing of glyph quads. Both DejaVu
 * faces are baked once for the suite, and the tests only query the shared atlas. Lay turns a
 * string and a box into quads, and GlyphsPerLine recovers the line breaks from their heights.
 * Layout coordinates have y pointing up, so later lines have smaller y values.
 */
#include "platform/gfx_ui/font_atlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gfx_ui/ui_renderer.h"

namespace engine {
namespace {

// A file that cannot be opened yields an empty vector, not an error here.
std::vector<unsigned char> ReadFont(const std::string& name) {
    const std::string path = UiRenderer().FindFont(name);
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FontAtlasTest : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite, because the baked atlas is shared; a test that
    // changed it would affect those after it.
    static void SetUpTestSuite() {
        atlas = new FontAtlas();
        std::string error;
        ASSERT_TRUE(atlas->Bake(ReadFont("DejaVuSans.ttf"), ReadFont("DejaVuSans-Bold.ttf"), &error))
            << error;
    }
    static void TearDownTestSuite() {
        delete atlas;
        atlas = nullptr;
    }

    std::vector<GlyphQuad> Lay(const std::string& text, glm::vec2 boxMin, glm::vec2 boxMax,
                               TextAnchor anchor = {}, FontFace face = FontFace::Regular,
                               float size = 100.0f) {
        // A fresh vector per call, so the quads returned belong to this text alone.
        std::vector<GlyphQuad> quads;
        atlas->Layout(text, face, size, 1.0f, boxMin, boxMax, anchor, quads);
        return quads;
    }
    // How many glyphs sit on each line, top line first (lines told apart by the glyphs' bottoms;
    // use one letter throughout).
    static std::vector<int> GlyphsPerLine(const std::vector<GlyphQuad>& quads) {
        // Sorted from the greatest y down, which puts the top line first. Rounding to hundredths
        // keeps tiny float differences from splitting one line into two.
        std::map<float, int, std::greater<>> lines;
        for (const GlyphQuad& q : quads)
            ++lines[std::round(q.min.y * 100.0f) / 100.0f];
        std::vector<int> counts;
        for (const auto& [y, n] : lines)
            counts.push_back(n);
        return counts;
    }

    static FontAtlas* atlas;
};

FontAtlas* FontAtlasTest::atlas = nullptr;

TEST_F(FontAtlasTest, DecodesUtf8AndReplacesMalformedBytes) {
    struct Case {
        std::string in;
        std::u32string out;
    };
    // A malformed sequence costs one replacement per bad byte: the cut-off \xE2\x98 gives two. A
    // valid byte after a broken start is kept, so \xE2( gives one replacement and the bracket.
    const Case cases[] = {{"Ab", U"Ab"},       {"\xE2\x98\x9D", U"\u261D"},   {"\xC3\x97 2", U"\u00D7 2"},
                          {"\xFF", U"\uFFFD"}, {"\xE2\x98", U"\uFFFD\uFFFD"}, {"\xE2(", U"\uFFFD("}};
    for (const Case& c : cases)
        EXPECT_EQ(FontAtlas::DecodeUtf8(c.in), c.out) << c.in;
}

TEST_F(FontAtlasTest, BakesAsciiAndTheUiSymbolsForBothFaces) {
    for (FontFace face : {FontFace::Regular, FontFace::Bold})
        for (char32_t c : {U'A', U'z', U'0', U'!', U'\u2605', U'\u261D'})
            EXPECT_TRUE(atlas->HasGlyph(face, c)) << int(c);
    EXPECT_FALSE(atlas->HasGlyph(FontFace::Regular, U'\u4E2D'));
    EXPECT_GT(atlas->width(), 0);
    // One byte per pixel: the atlas stores a single channel.
    EXPECT_EQ(atlas->pixels().size(), size_t(atlas->width()) * atlas->height());
    EXPECT_GT(atlas->LineWidth(FontFace::Bold, U"SCORE", 100),
              atlas->LineWidth(FontFace::Regular, U"SCORE", 100));
}

TEST_F(FontAtlasTest, AnchorsPlaceTheLineInItsBox) {
    const glm::vec2 boxMin{-500, -200}, boxMax{500, 200};
    const float width = atlas->LineWidth(FontFace::Regular, U"HHHH", 100);
    struct Case {
        TextAnchor anchor;
        float left;    // where the line's pen starts
        float bottom;  // where the capitals stand, about
    };
    // At size 100 the capitals stand about 24 above the bottom of their line. Anchored at the top,
    // the line spans 100 to 200 and they stand at 124; centred, it spans -50 to 50, so about -25;
    // at the bottom, -176.
    const Case cases[] = {{{0, 1}, -500, 200 - 100 * 0.76f},
                          {{0.5f, 0.5f}, -width / 2, -25},
                          {{1, 0}, 500 - width, -200 + 100 * 0.24f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        const std::vector<GlyphQuad> quads = Lay("HHHH", boxMin, boxMax, c.anchor);
        ASSERT_EQ(quads.size(), 4u);
        // The quads carry the distance field's padding around the ink.
        const float pad = FontAtlas::kPadding * 100.0f / FontAtlas::kBakeLineHeight;
        EXPECT_NEAR(quads.front().min.x + pad, c.left, 12.0f);
        EXPECT_NEAR(quads.front().min.y + pad, c.bottom, 8.0f);
        EXPECT_NEAR(quads.back().max.x - pad, c.left + width, 12.0f);
    }
}

TEST_F(FontAtlasTest, BreaksLinesAtNewlinesAndBeforeWordsThatWouldPassTheBox) {
    // The width of two letters with a space between is the threshold: one unit more holds two
    // letters on a line, one unit less holds a single letter. Spaces make no quads, so only
    // letters are counted.
    const float two = atlas->LineWidth(FontFace::Regular, U"x x", 100);
    const float advance = atlas->LineAdvance(FontFace::Regular, 100, 1.0f);
    EXPECT_EQ(GlyphsPerLine(Lay("x x x", {0, 0}, {two + 1, 0})), (std::vector<int>{2, 1}));
    EXPECT_EQ(GlyphsPerLine(Lay("x x x", {0, 0}, {two - 1, 0})), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(GlyphsPerLine(Lay("x x x", {0, 0}, {0, 0})), (std::vector<int>{3}));  // zero width: no breaks
    EXPECT_EQ(GlyphsPerLine(Lay("xx\nx", {0, 0}, {1000, 0})), (std::vector<int>{2, 1}));
    // A word wider than its box overflows instead of being split.
    EXPECT_EQ(GlyphsPerLine(Lay("xxxxxxxxxxxxxxxx", {0, 0}, {100, 0})),
              (std::vector<int>{16}));  // one long word

    const std::vector<GlyphQuad> quads = Lay("x\nx", {0, 0}, {1000, 0});
    ASSERT_EQ(quads.size(), 2u);
    // Equal letters have equal bottoms within their lines, so the difference between the quads is
    // exactly the line advance.
    EXPECT_NEAR(quads[0].min.y - quads[1].min.y, advance, 1e-3f);
    EXPECT_GE(advance, 100.0f);  // at least the line height
    EXPECT_NEAR(atlas->LineAdvance(FontFace::Regular, 100, 1.5f), 1.5f * advance, 1e-3f);
}

TEST_F(FontAtlasTest, UnknownCharactersShowAsAQuestionMarkAndSpacesDrawNothing) {
    // These bytes encode U+4E2D, which the baking test shows has no glyph. Matching uvMin means
    // both quads take their picture from the same spot in the atlas.
    const std::vector<GlyphQuad> unknown = Lay("\xE4\xB8\xAD", {0, 0}, {0, 0});
    const std::vector<GlyphQuad> question = Lay("?", {0, 0}, {0, 0});
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_EQ(unknown[0].uvMin, question[0].uvMin);
    EXPECT_TRUE(Lay("   ", {0, 0}, {0, 0}).empty());
    EXPECT_TRUE(Lay("", {0, 0}, {0, 0}).empty());
}

}  // namespace
}  // namespace engine
