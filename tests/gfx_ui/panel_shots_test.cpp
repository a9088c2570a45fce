// The level kit's four panels drawn on a 9:16 phone screen and written as PNG files into the
// build folder (ui_shots/), for people to look at; each shot also checks what a player must see.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "app/built_in_components.h"
#include "game/gui/ui_manager.h"
#include "platform/camera/screen.h"
#include "platform/content/scene_loader.h"
#include "platform/gfx_ui/ui_renderer.h"
#include "platform/render/asset_library.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/procedural_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_raycast.h"
#include "tests/support/egl_offscreen.h"
#include "tests/support/test_world.h"

#ifndef SUDSY_UI_SHOT_DIR
// Used when the build does not define the macro; being relative, it then resolves against the
// directory the test is run from.
#define SUDSY_UI_SHOT_DIR "ui_shots"
#endif

namespace engine {
namespace {

// A 9:16 phone, and a taller 9:19.5 one whose shots get a suffix.
struct ScreenCase {
    // GoogleTest finds this by argument-dependent lookup, so a failing case is reported as
    // "720x1280" instead of a dump of the struct's bytes.
    friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }
    int width;
    int height;
    const char* suffix;
};

// Depth-first search that tests the object itself before its children, so among duplicate names
// the first in hierarchy order wins. Null means the name occurs nowhere in this subtree.
GameObject* FindNamed(Transform& t, const std::string& name) {
    if (t.gameObject()->name == name) return t.gameObject();
    for (int i = 0; i < t.childCount(); ++i)
        if (GameObject* found = FindNamed(*t.GetChild(i), name)) return found;
    return nullptr;
}

class PanelShotsTest : public ::testing::TestWithParam<ScreenCase> {
  protected:
    void SetUp() override {
        std::string why;
        width = GetParam().width;
        height = GetParam().height;
        // The skip returns from SetUp and keeps the test body from running, but GoogleTest still
        // calls TearDown, so Unload must cope with a renderer that was not loaded.
        if (!gl.Create(width, height, &why)) GTEST_SKIP() << "no offscreen GL ES 3.0: " << why;
        std::string error;
        ASSERT_TRUE(renderer.Load(&error)) << error;
        // The screen size is set before the kit is loaded and stepped, so the panels are laid out
        // for this case's phone from their first frame.
        Screen::SetResolution(width, height);
        RegisterBuiltInComponents();
        ASSERT_TRUE(LoadAssetLibrary("assets.json").ok());
        const auto loaded = LoadSceneDocument(
            nlohmann::ordered_json::parse(
                R"({"objects": [{"prefab": "prefabs/level_kit.json", "name": "Level Kit"}]})"),
            "panels.json");
        ASSERT_TRUE(loaded.ok()) << loaded.error;
        world.Step();
        ASSERT_TRUE(OrvikGUI::UIManager::instance);
    }
    void TearDown() override { renderer.Unload(); }

    // Searches root by root. A miss records a failure without stopping the test, and the first
    // root is returned because a reference needs some object; checks after that run on the wrong
    // object.
    GameObject& Named(const std::string& name) {
        for (GameObject* root : world.world().RootObjects())
            if (GameObject* found = FindNamed(root->transform(), name)) return *found;
        ADD_FAILURE() << "no object " << name;
        return *world.world().RootObjects().front();
    }

    // Draws the UI over a sky-coloured screen, writes it as ui_shots/<name>.png.
    void Shoot(const std::string& name) {
        gl.Clear(0.42f, 0.62f, 0.86f, 1.0f);
        renderer.Draw(width, height);
        const std::vector<uint8_t> pixels = gl.ReadPixels();
        std::filesystem::create_directories(SUDSY_UI_SHOT_DIR);
        const std::string path = std::string(SUDSY_UI_SHOT_DIR) + "/" + name + GetParam().suffix + ".png";
        // The pixels read back start at the bottom row while a PNG starts at the top, so the rows
        // are reversed on writing. This is a global stb setting, not one per call.
        stbi_flip_vertically_on_write(1);
        // Four bytes a pixel make the row stride width * 4, which is 2880 bytes for 720 pixels.
        // The writer returns 0 on failure.
        EXPECT_NE(stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4), 0) << path;
        EXPECT_EQ(renderer.drawCalls, 1);
    }

    // The panel's button is what the pointer finds at the centre of its drawn rectangle.
    void ExpectPressable(const std::string& buttonName) {
        GameObject& button = Named(buttonName);
        const glm::vec2 centre = button.GetComponent<RectTransform>()->ScreenRect().center();
        const Graphic* hit = UiRaycast::RaycastTop(centre);
        // A fatal check in a helper leaves the helper but not the test; it is needed here because
        // the next lines dereference the hit.
        ASSERT_NE(hit, nullptr);
        EXPECT_NE(hit->gameObject().GetComponentInParent<Button>(), nullptr) << buttonName;
        // The topmost graphic may be a child of the button, such as its label, so either the
        // button or a descendant counts as a hit.
        EXPECT_TRUE(hit->gameObject().transform().IsChildOf(&button.transform()) ||
                    &hit->gameObject() == &button);
    }

    int width = 0;
    int height = 0;
    TestWorld world;
    EglOffscreen gl;
    // Members are destroyed in reverse order, so the renderer goes before the GL context and the
    // context before the world.
    UiRenderer renderer;
};

INSTANTIATE_TEST_SUITE_P(Phones, PanelShotsTest,
                         ::testing::Values(ScreenCase{720, 1280, ""}, ScreenCase{720, 1560, "_tall"}),
                         [](const auto& info) {
                             // Gives names such as Screen720x1280; GoogleTest allows no
                             // punctuation in them.
                             return "Screen" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST_P(PanelShotsTest, EachPanelOfTheLevelKit) {
    world.StepSeconds(0.4);  // the hand half way through its stroke
    Shoot("start_panel");

    auto& ui = *OrvikGUI::UIManager::instance;
    ui.ShowInGamePanel();
    Named("Fever Fill").GetComponent<ProceduralImage>()->SetFillAmount(0.6f);
    world.StepSeconds(0.2);
    Shoot("in_game_panel");

    // The totals are set before the win panel is shown, and its score label is then expected to
    // read them.
    OrvikGUI::UIManager::totalScore = 42;
    OrvikGUI::UIManager::totalStar = 3;
    ui.ShowWinPanel();
    world.StepSeconds(2.5);  // the card has flown in and the stars have popped
    EXPECT_EQ(Named("Score").GetComponent<Text>()->text, "SCORE 42");
    Shoot("win_panel");
    ExpectPressable("Next Button");

    ui.ShowFailPanel();
    world.StepSeconds(0.5);
    Shoot("fail_panel");
    ExpectPressable("Retry Button");
}

}  // namespace
}  // namespace engine
