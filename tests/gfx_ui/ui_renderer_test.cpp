// UiRenderer drawn into an offscreen framebuffer and read back pixel by pixel.
#include "platform/gfx_ui/ui_renderer.h"

#include "platform/gfx/gl.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/ext/matrix_clip_space.hpp>

#include "platform/camera/screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/procedural_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_mesh.h"
#include "platform/ui/ui_raycast.h"
#include "tests/support/egl_offscreen.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

// At this size four reference units make one screen pixel, so an element 400 wide covers 100
// pixels. The pixel offsets in the tests below depend on that ratio.
constexpr int kWidth = 270;
constexpr int kHeight = 480;  // a 9:16 phone at a quarter of the 1080 × 1920 reference

class UiRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        if (!gl.Create(kWidth, kHeight, &why)) GTEST_SKIP() << "no offscreen GL ES 3.0: " << why;
        Screen::SetResolution(kWidth, kHeight);
        std::string error;
        ASSERT_TRUE(renderer.Load(&error)) << error;
        canvasObject = &world.Create("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
    }

    // An element under `parent` (the canvas by default), `size` reference pixels, its pivot at
    // `position` from the parent's centre.
    GameObject& Element(glm::vec2 size, glm::vec2 position, GameObject* parent = nullptr) {
        // A null parent stands for the canvas because a default argument cannot name the
        // non-static member canvasObject.
        GameObject& e = world.Create("Element");
        e.transform().SetParent(&(parent ? *parent : *canvasObject).transform(), false);
        auto& rect = e.AddComponent<RectTransform>();
        rect.sizeDelta = size;
        rect.SetAnchoredPosition(position);
        return e;
    }

    // Opaque red by default, so full coverage gives alpha 255 and Drawn can judge by alpha alone.
    // The tests change the returned component in place and render again.
    ProceduralImage& Image(glm::vec2 size, glm::vec2 position, glm::vec4 color = {1, 0, 0, 1}) {
        auto& image = Element(size, position).AddComponent<ProceduralImage>();
        image.color = color;
        return image;
    }

    // Draws the UI over black and reads it back.
    void Render() {
        // Alpha is cleared to zero too, so any alpha read back was put there by the renderer. Each
        // call replaces the pixels, which invalidates pointers obtained from At before it.
        gl.Clear(0, 0, 0, 0);
        renderer.Draw(kWidth, kHeight);
        pixels = gl.ReadPixels();
    }

    // Four bytes a pixel, with row 0 at the bottom of the screen: x 10, y 2 starts at byte (2 *
    // 270 + 10) * 4 = 2200. There is no range check, so x must stay below 270 and y below 480.
    const uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * kWidth + x) * 4]; }
    // Visibly drawn: the anti-aliased fringe where two edges meet may leave a trace of 1% or so.
    bool Drawn(int x, int y) const { return At(x, y)[3] >= 8; }
    // Pixels whose centre lies in `r` and that hold anything.
    int CountDrawn(const Rect& r, bool inside = true) const {
        // With `inside` false it counts the ink outside the rectangle instead, so expecting 0
        // there proves that nothing spilled. Pixel centres lie at halves: a rectangle from x 35 to
        // 235 holds the 200 columns 35 to 234.
        int count = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (r.Contains({x + 0.5f, y + 0.5f}) == inside && Drawn(x, y)) ++count;
        return count;
    }
    static int Area(const Rect& r) { return static_cast<int>(std::lround(r.size().x * r.size().y)); }

    void TearDown() override { renderer.Unload(); }

    TestWorld world;
    EglOffscreen gl;  // after the world: the context outlives nothing that needs it
    // Declared after the context so that it is destroyed first, while the context still exists.
    UiRenderer renderer;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    std::vector<uint8_t> pixels;
};

struct FillCase {
    FillMethod method;
    FillOrigin origin;
    float amount;
};

TEST_F(UiRendererTest, FillAmountColoursThatFractionOfTheRectangleFromItsOrigin) {
    const FillCase cases[] = {{FillMethod::Horizontal, FillOrigin::Left, 0.25f},
                              {FillMethod::Horizontal, FillOrigin::Right, 0.7f},
                              {FillMethod::Vertical, FillOrigin::Bottom, 0.5f},
                              {FillMethod::Vertical, FillOrigin::Top, 0.1f},
                              {FillMethod::Radial360, FillOrigin::Bottom, 0.375f},
                              {FillMethod::Radial360, FillOrigin::Top, 0.75f}};
    // 800 reference units make a square of 200 x 200 pixels from (35, 140) to (235, 340), 40000
    // pixels in all. One image serves all the cases, so each case must set method, origin and
    // amount.
    ProceduralImage& bar = Image({800, 800}, {0, 0});
    bar.type = ImageType::Filled;
    const Rect r = bar.gameObject().GetComponent<RectTransform>()->ScreenRect();
    for (const FillCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "method " << int(c.method) << " origin " << int(c.origin));
        bar.fillMethod = c.method;
        bar.fillOrigin = c.origin;
        bar.SetFillAmount(c.amount);
        Render();
        // The tolerance of 0.02 is 800 pixels, or four columns of the square. A fill of 0.25
        // therefore passes with 9200 to 10800 pixels, which leaves room for soft edges.
        EXPECT_NEAR(CountDrawn(r) / static_cast<float>(Area(r)), c.amount, 0.02f);
        EXPECT_EQ(CountDrawn(r, false), 0);
        // The pixel a twentieth of the way along the fill is coloured and the one nine tenths along is not.
        for (float t : {0.05f, 0.9f}) {
            // The amounts run from 0.1 to 0.75, so 0.05 lies within every fill and 0.9 beyond
            // every fill. The area check alone would not notice a fill that starts from the wrong
            // side.
            glm::vec2 uv{0.5f, 0.5f};
            // For the Left case of 0.25 the probes fall at x 45, which is drawn, and x 215, which
            // is not. For a Right origin the fraction is mirrored, so 0.05 becomes 0.95.
            if (c.method == FillMethod::Horizontal) uv.x = c.origin == FillOrigin::Right ? 1 - t : t;
            if (c.method == FillMethod::Vertical) uv.y = c.origin == FillOrigin::Top ? 1 - t : t;
            if (c.method == FillMethod::Radial360) {
                // Clockwise from the origin's edge, at a quarter of the rectangle from the centre.
                const float start = c.origin == FillOrigin::Bottom ? -1.5707963f : 1.5707963f;
                // Angles grow anticlockwise with y pointing up, so subtracting turns clockwise.
                // From the bottom at -90 degrees, t = 0.05 gives -108 degrees, a point just left
                // of the bottom.
                const float angle = start - t * 6.2831853f;
                uv = glm::vec2(0.5f) + 0.25f * glm::vec2(std::cos(angle), std::sin(angle));
            }
            const glm::vec2 p = r.min + uv * r.size();
            EXPECT_EQ(Drawn(int(p.x), int(p.y)), t < c.amount) << "at " << t;
        }
    }
}

TEST_F(UiRendererTest, StrokeDrawsABandAlongTheEdgeAndLeavesTheCentreEmpty) {
    ProceduralImage& ring = Image({400, 400}, {0, 0});  // 100 screen pixels across
    ring.shape = ProceduralShape::Circle;
    ring.strokeWidth = 40;  // 10 screen pixels
    Render();
    const glm::vec2 c = ring.gameObject().GetComponent<RectTransform>()->ScreenRect().center();
    EXPECT_FALSE(Drawn(int(c.x), int(c.y)));
    // The disc has a radius of 50 pixels and the stroke lies inside its edge, covering distances
    // 40 to 50. So 35 falls in the hole, 45 on the band and 53 outside.
    EXPECT_FALSE(Drawn(int(c.x + 35), int(c.y)));
    EXPECT_TRUE(Drawn(int(c.x + 45), int(c.y)));
    EXPECT_TRUE(Drawn(int(c.x), int(c.y - 45)));
    EXPECT_FALSE(Drawn(int(c.x + 53), int(c.y)));
    // This point is about 56.6 pixels from the centre, beyond the radius of 50, though each of its
    // offsets is within the rectangle's half size of 50.
    EXPECT_FALSE(Drawn(int(c.x + 40), int(c.y + 40)));  // outside the disc, inside the rectangle

    ring.strokeWidth = 0;  // the same circle filled
    Render();
    EXPECT_TRUE(Drawn(int(c.x), int(c.y)));
}

TEST_F(UiRendererTest, OutlineSurroundsTheShapeInItsOwnColour) {
    ProceduralImage& panel = Image({400, 200}, {0, 0}, {0, 0, 1, 1});
    panel.shape = ProceduralShape::Rectangle;
    panel.outlineWidth = 20;  // 5 screen pixels
    panel.outlineColor = {0, 1, 0, 1};
    Render();
    const Rect r = panel.gameObject().GetComponent<RectTransform>()->ScreenRect();
    const int y = int(r.center().y);
    EXPECT_GT(At(int(r.center().x), y)[2], 250);  // fill
    // The outline is added outside the rectangle instead of eating into the fill. The right edge
    // is at x 185 and the outline reaches 190, so 187 is green and 193 is empty.
    EXPECT_GT(At(int(r.max.x) + 2, y)[1], 250);   // outline, just outside
    EXPECT_FALSE(Drawn(int(r.max.x) + 8, y));     // past it
}

TEST_F(UiRendererTest, TextDrawsInsideItsRectangleAndNowhereElse) {
    struct Case {
        TextAlignment alignment;
        FontStyle style;
        const char* text;
    };
    const Case cases[] = {{TextAlignment::MiddleCenter, FontStyle::Normal, "SCORE 42"},
                          {TextAlignment::UpperLeft, FontStyle::Bold, "Hold to cut!"},
                          {TextAlignment::LowerRight, FontStyle::Normal, "two\nlines"},
                          {TextAlignment::MiddleCenter, FontStyle::Bold, "words wrap inside a narrow label"}};
    // The label covers 175 x 100 pixels, x 22.5 to 197.5 and y 265 to 365, well inside the screen.
    // Text that overflowed it would therefore land on visible pixels and be counted.
    auto& label = Element({700, 400}, {-100, 300}).AddComponent<Text>();
    label.fontSize = 90;
    const Rect r = label.gameObject().GetComponent<RectTransform>()->ScreenRect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The same component is changed between renders, so this also requires the renderer to
        // follow new text, alignment and style instead of keeping an earlier layout.
        label.text = c.text;
        label.alignment = c.alignment;
        label.fontStyle = c.style;
        Render();
        EXPECT_GT(CountDrawn(r), 200);
        EXPECT_EQ(CountDrawn(r, false), 0);
    }
    // Alignment moves the ink: upper-left text leaves the lower-right quarter empty.
    label.text = "Hi";
    // The bold style of the last case is still set here. Since y points up, the upper-left quarter
    // runs from mid.y to max.y and the lower-right one from min.y to mid.y.
    label.alignment = TextAlignment::UpperLeft;
    Render();
    const glm::vec2 mid = r.center();
    EXPECT_GT(CountDrawn({{r.min.x, mid.y}, {mid.x, r.max.y}}), 50);
    EXPECT_EQ(CountDrawn({{mid.x, r.min.y}, {r.max.x, mid.y}}), 0);
}

TEST_F(UiRendererTest, TextColourAndAlphaAreDrawn) {
    auto& label = Element({900, 300}, {0, 0}).AddComponent<Text>();
    label.text = "IIII";
    label.fontSize = 200;
    label.color = {0, 1, 0, 0.5f};
    Render();
    // Finds the byte offset of the most opaque pixel. That one lies inside a stem with full
    // coverage, where alpha is the text's own 0.5, or about 128; pixels on the soft edges have
    // less.
    int best = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
        if (pixels[i + 3] > pixels[best + 3]) best = int(i);
    EXPECT_NEAR(pixels[best + 3], 128, 3);
    EXPECT_NEAR(pixels[best + 1], 128, 3);  // premultiplied over transparent black
    EXPECT_EQ(pixels[best], 0);
}

TEST_F(UiRendererTest, ATextOutlineBordersTheGlyphsInItsColour) {
    auto& label = Element({400, 400}, {0, 0}).AddComponent<Text>();
    label.text = "I";
    label.fontSize = 320;  // the stem is about 11 screen pixels wide
    label.color = {0, 0, 1, 1};
    label.outlineWidth = 16;  // 4 screen pixels
    label.outlineColor = {1, 0, 0, 1};
    Render();
    const int y = kHeight / 2;
    // The scan keeps overwriting the value, so it ends on the rightmost matching column. It stays
    // at -1 if no blue was found, and the assertion then stops the test before the value is used
    // as an index.
    int edge = -1;  // the stem's last blue column on the middle row
    for (int x = 0; x < kWidth; ++x)
        if (At(x, y)[2] > 200) edge = x;
    ASSERT_GT(edge, 0);
    EXPECT_GT(At(edge + 2, y)[0], 200);  // the border
    // No blue at all here shows that the border is drawn in its own colour beyond the glyph, not
    // blended with the text's colour.
    EXPECT_EQ(At(edge + 2, y)[2], 0);
    EXPECT_FALSE(Drawn(edge + 7, y));  // past it

    // The same column must now be empty, which proves that the red seen there was the outline and
    // not part of the letter.
    label.outlineWidth = 0;
    Render();
    EXPECT_FALSE(Drawn(edge + 2, y));
}

TEST_F(UiRendererTest, AButtonIsDrawnWhereTheRaycastFindsIt) {
    // Anchored to the bottom-right corner of a parent that is itself off centre, so the anchors,
    // pivots and canvas scale all take part.
    GameObject& holder = Element({600, 900}, {-120, 200});
    // The holder spans x 30 to 180 and y 177.5 to 402.5. Its bottom-right corner moved by (-7.5,
    // 12.5) pixels puts the button's own bottom-right corner at (172.5, 190), so the button spans
    // x 97.5 to 172.5 and y 190 to 225.
    GameObject& buttonObject = Element({300, 140}, {-30, 50}, &holder);
    auto& rect = *buttonObject.GetComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {1, 0};
    rect.pivot = {1, 0};
    // Set again after the anchors and pivot have changed, since the offset is measured from the
    // anchor to the pivot.
    rect.SetAnchoredPosition({-30, 50});
    auto& background = buttonObject.AddComponent<ProceduralImage>();
    background.color = {1, 1, 1, 1};
    buttonObject.AddComponent<Button>();
    Render();

    // The extents start inverted, so a button that was not drawn leaves 270 and -1 and fails the
    // comparisons below. The alpha limit of 127 counts a pixel as part of the button once about
    // half of it is covered.
    int minX = kWidth, minY = kHeight, maxX = -1, maxY = -1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (At(x, y)[3] > 127) {
                minX = std::min(minX, x), minY = std::min(minY, y);
                maxX = std::max(maxX, x), maxY = std::max(maxY, y);
            }
    const Rect screen = rect.ScreenRect();
    EXPECT_NEAR(minX, screen.min.x, 1.0f);
    // maxX is the index of the last drawn column, so that column's right edge is one further on.
    // The tolerance of one pixel allows for edges that fall between pixels, such as 97.5.
    EXPECT_NEAR(maxX + 1, screen.max.x, 1.0f);
    EXPECT_NEAR(minY, screen.min.y, 1.0f);
    EXPECT_NEAR(maxY + 1, screen.max.y, 1.0f);
    // These points are the centres of pixels one step in from two opposite corners of the drawn
    // area, so the raycast has to agree with the drawing nearly to the edge.
    EXPECT_EQ(UiRaycast::RaycastTop({minX + 1.5f, minY + 1.5f}), &background);
    EXPECT_EQ(UiRaycast::RaycastTop({maxX - 0.5f, maxY - 0.5f}), &background);
    // This point is still within the holder's rectangle, but the holder has no graphic, so the
    // raycast finds nothing.
    EXPECT_EQ(UiRaycast::RaycastTop({minX - 2.0f, minY + 5.0f}), nullptr);
    EXPECT_EQ(UiRaycast::RaycastTop({maxX + 3.0f, maxY - 5.0f}), nullptr);
}

TEST_F(UiRendererTest, NothingIsDrawnForAnInactiveOrDisabledCanvas) {
    Image({400, 400}, {0, 0});
    Render();
    // Proves that the image is visible to begin with; otherwise the empty screens expected below
    // would pass for the wrong reason.
    ASSERT_GT(CountDrawn({{0, 0}, {kWidth, kHeight}}), 0);
    EXPECT_EQ(renderer.drawCalls, 1);

    canvasObject->SetActive(false);
    Render();
    EXPECT_EQ(CountDrawn({{0, 0}, {kWidth, kHeight}}), 0);
    // The count drops from 1 back to 0, so it describes the latest frame and does not add up over
    // frames.
    EXPECT_EQ(renderer.drawCalls, 0);

    // The object is made active again first, so the disabled component is the one thing left that
    // can hide the image.
    canvasObject->SetActive(true);
    canvas->SetEnabled(false);
    Render();
    EXPECT_EQ(CountDrawn({{0, 0}, {kWidth, kHeight}}), 0);
}

TEST_F(UiRendererTest, LaterSiblingsAndHigherSortOrdersDrawOnTopInOneBatchPerCanvasFrame) {
    Image({400, 400}, {0, 0}, {1, 0, 0, 1});
    Image({200, 200}, {0, 0}, {0, 1, 0, 1});  // later sibling: over the red one
    // The label sits 100 pixels below the centre, clear of the pixel tested, and is there to put
    // glyphs into the same batch as the shapes.
    auto& label = Element({400, 100}, {0, -400}).AddComponent<Text>();
    label.text = "batched";
    Render();
    const int cx = kWidth / 2, cy = kHeight / 2;
    EXPECT_GT(At(cx, cy)[1], 250);
    EXPECT_EQ(At(cx, cy)[0], 0);
    EXPECT_EQ(renderer.drawCalls, 1);  // shapes and glyphs share one draw call

    GameObject& overlayObject = world.Create("Overlay");
    // A second canvas whose order of 5 is above the 1 given to the first. Its blue square of 25
    // pixels covers the screen's centre, where green was on top before.
    overlayObject.AddComponent<Canvas>().sortOrder = 5;
    GameObject& blue = world.Create("Blue");
    blue.transform().SetParent(&overlayObject.transform(), false);
    blue.AddComponent<RectTransform>().sizeDelta = {100, 100};
    blue.GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
    blue.AddComponent<ProceduralImage>().color = {0, 0, 1, 1};
    canvas->sortOrder = 1;  // the first canvas's children still under the overlay
    Render();
    EXPECT_GT(At(cx, cy)[2], 250);
    EXPECT_EQ(At(cx, cy)[1], 0);
}

TEST_F(UiRendererTest, ShapesFitTheirRectangle) {
    // A star, a triangle and a hexagon: ink stays in the rectangle, covers its centre, and
    // leaves the rectangle's corners empty.
    ProceduralImage& image = Image({400, 400}, {0, 0});
    image.hexagon.tipSizes = {100, 100};
    image.pentagon.tipSize = 100;
    for (ProceduralShape shape : {ProceduralShape::StarPolygon, ProceduralShape::Triangle,
                                  ProceduralShape::Hexagon, ProceduralShape::Pentagon}) {
        SCOPED_TRACE(int(shape));
        image.shape = shape;
        Render();
        const Rect r = image.gameObject().GetComponent<RectTransform>()->ScreenRect();
        EXPECT_EQ(CountDrawn(r, false), 0);
        EXPECT_TRUE(Drawn(int(r.center().x), int(r.center().y)));
        // Only the two upper corners are probed. The rectangle spans (85, 190) to (185, 290), so
        // the pixels are (183, 288) and (86, 288).
        EXPECT_FALSE(Drawn(int(r.max.x) - 2, int(r.max.y) - 2));
        EXPECT_FALSE(Drawn(int(r.min.x) + 1, int(r.max.y) - 2));
    }
}

TEST_F(UiRendererTest, RoundedCornersAreCutAway) {
    ProceduralImage& pill = Image({400, 200}, {0, 0});
    pill.shape = ProceduralShape::Rectangle;
    pill.rectangle.cornerRadii = glm::vec4(1000);  // clamped to half the height: a pill
    Render();
    const Rect r = pill.gameObject().GetComponent<RectTransform>()->ScreenRect();
    // The radius is cut from 1000 to 100 reference units, or 25 pixels. The pixel at (87, 217) has
    // its centre about 32 pixels from the corner circle's centre at (110, 240), so it is outside
    // the pill.
    EXPECT_FALSE(Drawn(int(r.min.x) + 2, int(r.min.y) + 2));
    EXPECT_FALSE(Drawn(int(r.max.x) - 3, int(r.max.y) - 3));
    // The middles of the top and left edges stay inked, so the rounding takes away the corners and
    // not a margin all round.
    EXPECT_TRUE(Drawn(int(r.center().x), int(r.max.y) - 2));
    EXPECT_TRUE(Drawn(int(r.min.x) + 2, int(r.center().y)));
}

TEST_F(UiRendererTest, FindsItsFontsInTheFolderSetAndDrawsBoldInRegularWithoutTheBoldFace) {
    testing::ScratchDir fonts;
    // A second renderer on the same context, with its own font folder that starts out empty. The
    // fixture's renderer stays loaded and supplies the font file copied below.
    UiRenderer other;
    other.fontDirectory = fonts.path().string();
    std::string error;
    EXPECT_FALSE(other.Load(&error));
    EXPECT_NE(error.find("DejaVuSans.ttf"), std::string::npos);
    EXPECT_FALSE(other.loaded());

    std::filesystem::copy_file(renderer.FindFont("DejaVuSans.ttf"), fonts.path() / "DejaVuSans.ttf");
    // With a folder set, a font missing from it gives an empty path, even though the fixture's
    // renderer may find the same font elsewhere. The Load below must succeed all the same, so the
    // bold face is optional.
    EXPECT_EQ(other.FindFont("DejaVuSans-Bold.ttf"), "");
    ASSERT_TRUE(other.Load(&error)) << error;
    auto& label = Element({800, 200}, {0, 0}).AddComponent<Text>();
    label.text = "BOLD";
    label.fontSize = 120;
    label.fontStyle = FontStyle::Bold;
    // Render would draw with the fixture's renderer, so its steps are repeated here with the
    // second one.
    gl.Clear(0, 0, 0, 0);
    other.Draw(kWidth, kHeight);
    pixels = gl.ReadPixels();
    EXPECT_GT(CountDrawn(label.gameObject().GetComponent<RectTransform>()->ScreenRect()), 100);
    other.Unload();
}

TEST_F(UiRendererTest, LeavesTheDocumentedGlState) {
    Image({400, 400}, {0, 0});
    Render();
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    // Starts at -1 so that a query which writes nothing cannot pass for the expected 0.
    GLint value = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &value);
    EXPECT_EQ(value, 0);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &value);
    EXPECT_EQ(value, 0);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], kWidth);
    EXPECT_EQ(viewport[3], kHeight);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(UiRendererTest, WorldTextIsDrawnWhereTheCameraSeesItsObjectAndHidesBehindNearerThings) {
    GameObject& labelObject = world.Create("Label");
    labelObject.transform().SetLocalPosition({2, 1, 5});
    auto& label = labelObject.AddComponent<TextMesh>();
    label.text = "PERFECT!";
    label.fontSize = 1;
    // A camera 8 units wide looking along +z: world x -4..4 and y -7..7 fill the screen.
    const glm::mat4 viewProjection = glm::ortho(-4.0f, 4.0f, -7.111f, 7.111f, -10.0f, 10.0f);
    gl.Clear(0, 0, 0, 0);
    renderer.DrawWorldText(viewProjection);
    renderer.Draw(kWidth, kHeight);
    EXPECT_EQ(renderer.drawCalls, 1);  // the label's call; the canvas is empty
    pixels = gl.ReadPixels();
    // 270 pixels over 8 units is 33.75 pixels a unit, and the height works out the same. The label
    // at (2, 1) is therefore centred on pixel (202.5, 273.75).
    const float pixelsPerUnit = kWidth / 8.0f;
    const glm::vec2 centre{kWidth / 2 + 2 * pixelsPerUnit, kHeight / 2 + 1 * pixelsPerUnit};
    // Four units to each side and 0.6 up and down: x 67.5 to 337.5, y 253.5 to 294. The right part
    // lies off the screen, so the check that nothing is drawn outside tests mainly the height and
    // the left side.
    const Rect around{centre - glm::vec2(4, 0.6f) * pixelsPerUnit,
                      centre + glm::vec2(4, 0.6f) * pixelsPerUnit};
    EXPECT_GT(CountDrawn(around), 100);
    EXPECT_EQ(CountDrawn(around, false), 0);

    // Behind what the scene already drew (a depth buffer nearer than the label everywhere).
    glClearDepthf(0.0f);
    gl.Clear(0, 0, 0, 0);
    // The clear depth is context state that later clears reuse, so it goes back to 1 at once. Left
    // at 0, it would hide the label in the last part for the wrong reason.
    glClearDepthf(1.0f);
    renderer.DrawWorldText(viewProjection);
    pixels = gl.ReadPixels();
    EXPECT_EQ(CountDrawn({{0, 0}, {kWidth, kHeight}}), 0);

    // The depth buffer is cleared to the far value again here, so the disabled component is what
    // keeps the text away.
    label.SetEnabled(false);
    gl.Clear(0, 0, 0, 0);
    renderer.DrawWorldText(viewProjection);
    pixels = gl.ReadPixels();
    EXPECT_EQ(CountDrawn({{0, 0}, {kWidth, kHeight}}), 0);
}

TEST_F(UiRendererTest, AWorldTextOutlineBordersTheGlyphsInItsColour) {
    // The object stays at its default place, which the camera shows at the centre of the screen,
    // so the middle row cuts through the stem.
    GameObject& labelObject = world.Create("Label");
    auto& label = labelObject.AddComponent<TextMesh>();
    label.text = "I";
    label.fontSize = 2.4f;  // 81 pixels a line on a camera 8 units wide: a stem about 11 pixels wide
    label.color = {0, 0, 1, 1};
    label.outlineWidth = 0.12f;  // 4 pixels
    label.outlineColor = {1, 0, 0, 1};
    const glm::mat4 viewProjection = glm::ortho(-4.0f, 4.0f, -7.111f, 7.111f, -10.0f, 10.0f);
    // Draws the world text alone, without the canvas pass, so the pixels read back can come from
    // nothing else.
    auto draw = [&] {
        gl.Clear(0, 0, 0, 0);
        renderer.DrawWorldText(viewProjection);
        pixels = gl.ReadPixels();
    };
    draw();
    const int y = kHeight / 2;
    int edge = -1;  // the stem's last blue column on the middle row
    for (int x = 0; x < kWidth; ++x)
        if (At(x, y)[2] > 200) edge = x;
    ASSERT_GT(edge, 0);
    EXPECT_GT(At(edge + 2, y)[0], 200);  // the border
    EXPECT_EQ(At(edge + 2, y)[2], 0);
    EXPECT_FALSE(Drawn(edge + 7, y));  // past it

    label.outlineWidth = 0;
    draw();
    EXPECT_FALSE(Drawn(edge + 2, y));
}

}  // namespace
}  // namespace engine
