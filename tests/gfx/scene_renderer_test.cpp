/*
 * Draws small scenes with SceneRenderer into an offscreen target and checks both the pixels and
 * the renderer's counters. Each test places objects in a TestWorld, steps it, then calls
 * DrawAndRead, which renders one frame and keeps the whole picture for further reads. The counters
 * are read after a draw and show how many batches, instances and draw calls it took. Colour checks
 * use wide thresholds, since lighting, sky and fog alter the material's colour.
 */
#include "platform/gfx/scene_renderer.h"

#include <gtest/gtest.h>
#include <ostream>

#include <memory>

#include "platform/camera/camera.h"
#include "platform/gfx/frame_target.h"
#include "platform/gfx/gl_context.h"
#include "platform/render/assets.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/shapes/shapes.h"
#include "tests/support/test_world.h"

namespace engine::gfx {
namespace {

constexpr int kWidth = 90;
constexpr int kHeight = 160;

// Holds one world, GL context, renderer and target per test. Members are destroyed in reverse
// order, so the target and the renderer go before the context they were made in.
class SceneRendererTest : public ::testing::Test {
  protected:
    // The context comes first because loading the renderer and sizing the target need GL. Without
    // one the test is skipped, and its body never runs with the optionals empty.
    void SetUp() override {
        std::string error;
        context = OffscreenContext::Create(&error);
        if (context == nullptr) GTEST_SKIP() << "no offscreen GL here: " << error;
        ASSERT_TRUE(renderer.emplace().Load(&error)) << error;
        target.emplace().Resize(kWidth, kHeight);
        auto& eye = world.Create("Camera");
        eye.tag = "MainCamera";
        eye.AddComponent<Camera>();
    }
    // GoogleTest calls this even after a skipped SetUp; resetting an empty optional does nothing.
    void TearDown() override {
        target.reset();
        renderer.reset();
    }

    // With ownInstance false the object stays on the shared default material and `color` is
    // ignored. Otherwise the colour goes to the renderer's own material, so cubes can differ
    // without changing each other.
    MeshRenderer& Cube(glm::vec3 position, glm::vec4 color, bool ownInstance = true) {
        auto& object = world.Create("Cube");
        object.transform().SetLocalPosition(position);
        object.AddComponent<MeshFilter>().sharedMesh = Assets::FindMesh("Cube");
        auto& r = object.AddComponent<MeshRenderer>();
        r.SetSharedMaterial(Assets::DefaultMaterial());
        if (ownInstance) r.material()->SetColor(color);
        return r;
    }

    // Draws and returns the pixel at (x, y) from the bottom-left corner.
    glm::ivec4 DrawAndRead(int x, int y) {
        // The order matters: the frame is drawn into the bound target and resolved before it is
        // read back.
        target->Bind();
        renderer->Render(kWidth, kHeight);
        target->Resolve();
        pixels = target->ReadPixels();
        // Four bytes per pixel, bottom row first: the middle pixel (45, 80) starts at byte (80 *
        // 90 + 45) * 4 = 28980.
        const size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }

    TestWorld world;
    std::unique_ptr<OffscreenContext> context;
    std::optional<SceneRenderer> renderer;
    std::optional<FrameTarget> target;
    // The last frame read, overwritten by every DrawAndRead; copy it to compare two frames.
    std::vector<uint8_t> pixels;
};

TEST_F(SceneRendererTest, ManyObjectsWithTheirOwnColoursTakeOneBatch) {
    // A hundred cubes, each with its own material instance: one batch, drawn once into the
    // light's depth picture and once into the frame (plus the sky).
    for (int i = 0; i < 100; ++i)
        Cube(glm::vec3((i % 10) - 4.5f, (i / 10) - 4.5f, 30.0f), glm::vec4(i / 100.0f, 0.5f, 0.5f, 1.0f));
    world.Step();
    DrawAndRead(0, 0);
    EXPECT_EQ(renderer->stats().batches, 1);
    EXPECT_EQ(renderer->stats().instances, 100);
    EXPECT_EQ(renderer->stats().drawCalls, 3);
}

TEST_F(SceneRendererTest, PiecesOfManyShapesShareACallAndLookAsIfEachWereDrawnFromItsOwnMesh) {
    // Thirty pieces, each a box of its own proportions (its own mesh, as a cut soap's pieces are).
    for (int i = 0; i < 30; ++i) {
        MeshRenderer& r = Cube(glm::vec3((i % 6) - 2.5f, (i / 6) - 2.0f, 12.0f),
                               glm::vec4(0.3f + i / 60.0f, 0.6f, 0.4f, 1.0f));
        // Editing the mesh that mesh() returns, not the shared asset, gives each piece its own
        // geometry.
        std::shared_ptr<Mesh> own = r.gameObject().GetComponent<MeshFilter>()->mesh();
        std::vector<glm::vec3> shaped = own->vertices();
        for (glm::vec3& v : shaped)
            v *= glm::vec3(0.5f + 0.02f * i, 0.9f - 0.01f * i, 0.7f);
        own->SetVertices(std::move(shaped));
        r.transform().SetLocalRotation(glm::quat(glm::vec3(0.3f * i, 0.2f * i, 0.0f)));
    }
    world.Step();
    DrawAndRead(0, 0);
    EXPECT_EQ(renderer->stats().drawCalls, 3) << "the shadows, the sky and the pieces";
    EXPECT_EQ(renderer->stats().instances, 30);
    // Copied because the next draw replaces `pixels`, and the two frames are compared byte for
    // byte below.
    const std::vector<uint8_t> packed = pixels;

    // The same scene without packing is the reference: 30 calls for the shadows, 30 for the frame
    // and one for the sky make 61.
    renderer->SetMeshPacking(false);
    DrawAndRead(0, 0);
    EXPECT_EQ(renderer->stats().drawCalls, 2 * 30 + 1) << "a call per mesh, twice";
    EXPECT_EQ(pixels, packed);
}

TEST_F(SceneRendererTest, ARendererDrawsWithTheFilterItsObjectHoldsNow) {
    MeshRenderer& red = Cube(glm::vec3(0, 0, 3), glm::vec4(0.9f, 0.1f, 0.1f, 1.0f));
    world.Step();
    EXPECT_GT(DrawAndRead(kWidth / 2, kHeight / 2).r, 150);
    Destroy(*red.gameObject().GetComponent<MeshFilter>());
    world.Step();
    // The pixel is of no interest here; the draw only refreshes the counters.
    DrawAndRead(0, 0);
    EXPECT_EQ(renderer->stats().instances, 0) << "without its filter the renderer has nothing to draw";
    red.gameObject().AddComponent<MeshFilter>().sharedMesh = Assets::FindMesh("Cube");
    world.Step();
    EXPECT_GT(DrawAndRead(kWidth / 2, kHeight / 2).r, 150) << "a new filter is found";
    EXPECT_EQ(renderer->stats().instances, 1);

    // Renderers made after one went may take its place in the object table: each draws as itself.
    Destroy(red.gameObject());
    world.Step();
    std::vector<MeshRenderer*> blues;
    for (int i = 0; i < 4; ++i) {
        blues.push_back(&Cube(glm::vec3(0, 0, 3 + i), glm::vec4(0.1f, 0.1f, 0.9f, 1.0f)));
        // Only the nearest blue cube keeps a mesh. The other three renderers stay in the world
        // with nothing to draw, so exactly one instance is expected.
        if (i > 0) blues.back()->gameObject().GetComponent<MeshFilter>()->sharedMesh = nullptr;
    }
    world.Step();
    const glm::ivec4 blue = DrawAndRead(kWidth / 2, kHeight / 2);
    EXPECT_GT(blue.b, 150);
    EXPECT_LT(blue.r, 110);
    EXPECT_EQ(renderer->stats().instances, 1);
}

TEST_F(SceneRendererTest, AnObjectShadowsWhatLiesBelowIt) {
    // A floor seen from above, and a cube hovering over its middle: the light comes from above
    // (and to the side), so the floor where its shadow falls is darker than its far corner.
    Camera::main()->transform().SetPosition(glm::vec3(0, 12, 0));
    // Looking down with +z as the up direction puts world +z towards the top of the picture.
    Camera::main()->transform().SetRotation(LookRotation(glm::vec3(0, -1, 0.001f), glm::vec3(0, 0, 1)));
    // Centred at -0.5 and one unit high, the floor has its upper face at y = 0, the height at
    // which the shadow point is computed.
    auto& floor = Cube(glm::vec3(0, -0.5f, 0), glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
    floor.transform().SetLocalScale(glm::vec3(20, 1, 20));
    MeshRenderer& hovering = Cube(glm::vec3(0, 4, 0), glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
    hovering.transform().SetLocalScale(glm::vec3(1.5f, 0.2f, 1.5f));
    world.Step();
    // The shadow falls where the light, travelling along +x, +z and down, carries the cube.
    const glm::vec3 light = glm::normalize(glm::vec3(0.45f, -0.85f, 0.35f));
    // Follows the light until it has dropped 4 units: x = 4 * 0.45 / 0.85, about 2.12, and z = 4 *
    // 0.35 / 0.85, about 1.65. That is far enough aside for the cube not to hide the spot from the
    // camera.
    const glm::vec3 shadowAt = glm::vec3(0, 4, 0) + light * (4.0f / -light.y);
    // Viewport coordinates run from 0 to 1 from the bottom-left, as DrawAndRead counts, so scaling
    // by the frame size gives the pixel.
    const glm::vec3 onScreen = Camera::main()->WorldToViewportPoint(glm::vec3(shadowAt.x, 0, shadowAt.z));
    const glm::ivec4 shaded =
        DrawAndRead(static_cast<int>(onScreen.x * kWidth), static_cast<int>(onScreen.y * kHeight));
    const size_t corner = (static_cast<size_t>(5) * kWidth + 5) * 4;
    EXPECT_LT(shaded.g + 25, pixels[corner + 1])
        << "shadowed " << shaded.g << ", lit " << int(pixels[corner + 1]);
    // No step follows: the renderer has to take the changed setting from the object at the next
    // draw.
    hovering.shadowCasting = ShadowCasting::Off;
    const glm::ivec4 unshaded =
        DrawAndRead(static_cast<int>(onScreen.x * kWidth), static_cast<int>(onScreen.y * kHeight));
    EXPECT_GT(unshaded.g, shaded.g + 25) << "a renderer that casts no shadow leaves the floor lit";
}

TEST_F(SceneRendererTest, TheObjectInFrontOfTheCameraShowsInItsColour) {
    Cube(glm::vec3(0, 0, 3), glm::vec4(0.9f, 0.1f, 0.1f, 1.0f));
    world.Step();
    const glm::ivec4 middle = DrawAndRead(kWidth / 2, kHeight / 2);
    EXPECT_GT(middle.r, 150);
    EXPECT_LT(middle.g, 110);
    EXPECT_LT(middle.b, 110);
    // The corner shows the sky, not the cube.
    const size_t corner = (static_cast<size_t>(kHeight - 1) * kWidth) * 4;
    EXPECT_GT(pixels[corner + 2], pixels[corner + 1]) << "the sky is bluer towards the top";
}

TEST_F(SceneRendererTest, TheCameraBringsItsOwnSkyAndTheFogFadesIntoItsHorizon) {
    // A level's colour theme: a deep blue sky, an orange horizon; a white cube far off in the fog.
    Camera& camera = *Camera::main();
    camera.skyColor = {0.1f, 0.1f, 0.6f};
    camera.horizonColor = {1.0f, 0.5f, 0.1f};
    // White makes missing fog visible: an unfogged cube would be high in green and blue too, while
    // the horizon colour expects about 128 and 26.
    Cube(glm::vec3(0, 0, 200), glm::vec4(1.0f), true).transform().SetLocalScale(glm::vec3(60.0f));
    world.Step();
    const glm::ivec4 top = DrawAndRead(kWidth / 2, kHeight - 1);
    EXPECT_NEAR(top.r, 0.1f * 255, 30);
    EXPECT_NEAR(top.b, 0.6f * 255, 30);
    const size_t middle = (static_cast<size_t>(kHeight / 2) * kWidth + kWidth / 2) * 4;
    EXPECT_NEAR(pixels[middle], 255, 12);  // the cube, all fog
    EXPECT_NEAR(pixels[middle + 1], 0.5f * 255, 12);
    EXPECT_NEAR(pixels[middle + 2], 0.1f * 255, 12);
}

TEST_F(SceneRendererTest, AnEditedMeshIsDrawnAsItIsNow) {
    // An object's own mesh, edited after it was first drawn (as slicing does), shows the edit.
    MeshRenderer& r = Cube(glm::vec3(0, 0, 3), glm::vec4(0.9f, 0.1f, 0.1f, 1.0f));
    std::shared_ptr<Mesh> own = r.gameObject().GetComponent<MeshFilter>()->mesh();
    world.Step();
    EXPECT_LT(DrawAndRead(kWidth / 2, kHeight / 2).g, 110) << "the red cube";
    std::vector<glm::vec3> moved = own->vertices();
    for (glm::vec3& v : moved)
        v.x += 5.0f;  // out of the view to the right
    // The world is not stepped after this edit, so the draw itself must notice that the mesh
    // changed. Green tells the two apart: low on the red cube, high on the background.
    own->SetVertices(std::move(moved));
    EXPECT_GT(DrawAndRead(kWidth / 2, kHeight / 2).g, 150) << "the old geometry is still drawn";
}

// One highlight setup and whether the band should light two samples, the middle of the face and a
// point 20 pixels to its right. PrintTo lets GoogleTest show the case by name instead of as raw
// bytes.
struct BandCase {
    friend void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    float edgeStart, edgeEnd, offset, rotation;
    bool middleLit, sideLit;
};

class SceneRendererBandTest : public SceneRendererTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(SceneRendererBandTest, AHighlightMaterialAddsItsBandBetweenTheEdges) {
    const BandCase& c = GetParam();
    MeshRenderer& r = Cube(glm::vec3(0, 0, 3), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), false);
    auto highlight = std::make_shared<Material>("Unlit");
    // The base colour is black, so a bright sample can only come from the band.
    highlight->SetColor(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    highlight->SetFloat("EDGE_1", c.edgeStart);
    highlight->SetFloat("EDGE_2", c.edgeEnd);
    highlight->SetFloat("TEXTURE_OFFSET", c.offset);
    highlight->SetFloat("TEXTURE_ROTATION", c.rotation);
    highlight->SetColor("MAIN_COLOR", glm::vec4(1.0f, 0.8f, 0.2f, 1.0f));
    r.SetSharedMaterial(highlight);
    world.Step();
    // The face towards the camera spans about 55 pixels around the middle: 20 pixels aside is
    // about a third of the way from the middle to its edge.
    const glm::ivec4 middle = DrawAndRead(kWidth / 2, kHeight / 2);
    // Twenty of about 55 pixels is 0.36 of the face's width from its middle. A centred band from
    // 0.4 to 0.6 reaches only 0.1, while an offset of 0.35 brings it there.
    const glm::ivec4 side = DrawAndRead(kWidth / 2 + 20, kHeight / 2);
    EXPECT_EQ(middle.r > 150, c.middleLit) << middle.r;
    EXPECT_EQ(side.r > 150, c.sideLit) << side.r;
    EXPECT_LT(middle.b, 100) << "the band takes MAIN_COLOR";
}

// Swapped edges must give the same band and equal edges none. Turned by 90 degrees, the band runs
// sideways through both samples. The names become part of the test names, so they may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Bands, SceneRendererBandTest,
    ::testing::Values(BandCase{"Middle", 0.4f, 0.6f, 0.0f, 0.0f, true, false},
                      BandCase{"EdgesEitherWayRound", 0.6f, 0.4f, 0.0f, 0.0f, true, false},
                      BandCase{"ClosedEdgesDrawNothing", 0.5f, 0.5f, 0.0f, 0.0f, false, false},
                      BandCase{"ShiftedToTheSide", 0.4f, 0.6f, 0.35f, 0.0f, false, true},
                      BandCase{"TurnedAcross", 0.4f, 0.6f, 0.0f, 90.0f, true, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(SceneRendererTest, HiddenAndTransparentObjectsFollowTheirState) {
    // The disabled cube stands nearer than the glass one, so it would cover the middle in green if
    // it were drawn.
    MeshRenderer& hidden = Cube(glm::vec3(0, 0, 3), glm::vec4(0.1f, 0.9f, 0.1f, 1.0f));
    hidden.SetEnabled(false);
    MeshRenderer& glass = Cube(glm::vec3(0, 0, 5), glm::vec4(0.1f, 0.1f, 0.9f, 0.5f));
    world.Step();
    const glm::ivec4 seen = DrawAndRead(kWidth / 2, kHeight / 2);
    EXPECT_LT(seen.g, 200) << "the disabled cube draws nothing";
    EXPECT_EQ(renderer->stats().instances, 1);
    EXPECT_EQ(renderer->stats().batches, 1);
    glass.material()->SetColor(glm::vec4(0.1f, 0.1f, 0.9f, 0.0f));
    DrawAndRead(0, 0);
    EXPECT_EQ(renderer->stats().instances, 0) << "a fully transparent object is skipped";
}

TEST_F(SceneRendererTest, ShapesDrawInOneEffectCall) {
    for (int i = 0; i < 5; ++i) {
        auto& ring = world.Create("Ring");
        ring.transform().SetLocalPosition(glm::vec3(0, 0, 4 + i));
        ring.AddComponent<Disc>().color = glm::vec4(1, 1, 0, 1);
    }
    world.Step();
    DrawAndRead(0, 0);
    // No mesh is in this scene, so the shadow call counted in the other tests is absent.
    EXPECT_EQ(renderer->stats().drawCalls, 2);  // the sky and every ring together
    EXPECT_GT(renderer->stats().effectTriangles, 5 * 64);
}

TEST_F(SceneRendererTest, WithoutACameraNothingIsDrawnButTheBackground) {
    Cube(glm::vec3(0, 0, 3), glm::vec4(0.9f, 0.1f, 0.1f, 1.0f));
    // With no main camera even the sky is left out, hence zero draw calls; the pixel shows what
    // the target holds without any.
    world.world().DestroyImmediate(Camera::main()->gameObject());
    world.Step();
    const glm::ivec4 middle = DrawAndRead(kWidth / 2, kHeight / 2);
    EXPECT_EQ(renderer->stats().drawCalls, 0);
    EXPECT_GT(middle.g, 150) << "the background, not the red cube";
}

}  // namespace
}  // namespace engine::gfx
