// The level kit's message strip on phones of several shapes: out of sight while it rests (its
// outline too), and below the notch while it shows a message.
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "app/built_in_components.h"
#include "harvo_runtime/toast.h"
#include "platform/camera/screen.h"
#include "platform/content/scene_loader.h"
#include "platform/render/asset_library.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/procedural_image.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/test_world.h"

namespace {

// Loads the level kit on a simulated phone and measures where the message strip is drawn before,
// during and after a message. Each case sets the static screen state first, then loads the kit and
// steps the world so the layout settles. SetUp keeps the strip's rectangle and its outline
// thickness, and Drawn combines the two afresh on each call, so the test body can compare
// positions as the strip moves. Screen y grows upward here, so a strip above the screen has its
// lower edge at or past the height.
struct PhoneCase {
    friend void PrintTo(const PhoneCase& c, std::ostream* os) {
        *os << c.width << "x" << c.height << " notch " << c.notch << (c.notchLater ? " told late" : "");
    }
    int width;
    int height;
    float notch;      // the top inset, in pixels
    bool notchLater;  // the host reports the insets only after the first frame
};

// Searches depth first, testing the object itself before its children, so the first match in that
// order wins; null means no object in the subtree has the name.
engine::GameObject* FindNamed(engine::Transform& t, const std::string& name) {
    if (t.gameObject()->name == name) return t.gameObject();
    for (int i = 0; i < t.childCount(); ++i)
        if (engine::GameObject* found = FindNamed(*t.GetChild(i), name)) return found;
    return nullptr;
}

class LevelKitToastTest : public ::testing::TestWithParam<PhoneCase> {
  protected:
    void SetUp() override {
        const PhoneCase& phone = GetParam();
        engine::Screen::SetResolution(phone.width, phone.height);
        if (!phone.notchLater) engine::Screen::SetInsets({0, phone.notch, 0, phone.notch / 2});
        RegisterBuiltInComponents();
        ASSERT_TRUE(engine::LoadAssetLibrary("assets.json").ok());
        const auto loaded = engine::LoadSceneDocument(
            nlohmann::ordered_json::parse(
                R"({"objects": [{"prefab": "prefabs/level_kit.json", "name": "Kit"}]})"),
            "toast.json");
        ASSERT_TRUE(loaded.ok()) << loaded.error;
        world.Step();
        // The kit has already run a frame without insets here, so this case checks that a laid-out
        // strip follows a later change; the extra steps give it time to do so.
        if (phone.notchLater) {
            engine::Screen::SetInsets({0, phone.notch, 0, phone.notch / 2});
            world.Step(2);
        }
        ASSERT_TRUE(Toast::instance);
        engine::GameObject* strip = FindNamed(Toast::instance->transform(), "Strip");
        ASSERT_NE(strip, nullptr);
        rect = strip->GetComponent<engine::RectTransform>();
        const auto* pill = strip->GetComponent<engine::ProceduralImage>();
        ASSERT_TRUE(rect != nullptr && pill != nullptr);
        // Outline and falloff are in the strip's own units, so the world scale converts them to
        // the pixels ScreenRect uses.
        outline = (pill->outlineWidth + pill->falloff) * strip->transform().lossyScale().y;
    }
    // The screen settings outlive the fixture, so without this a late-notch case could start with
    // the previous phone's insets.
    void TearDown() override { engine::Screen::Reset(); }

    /// The strip's drawn area on the screen: its rectangle grown by the outline around it.
    engine::Rect Drawn() const {
        engine::Rect r = rect->ScreenRect();
        r.min -= glm::vec2(outline);
        r.max += glm::vec2(outline);
        return r;
    }

    engine::TestWorld world{0.02f};
    engine::RectTransform* rect = nullptr;
    float outline = 0.0f;
};

TEST_P(LevelKitToastTest, TheRestingStripIsAboveTheScreenAndTheShownOneBelowTheNotch) {
    const PhoneCase& phone = GetParam();
    EXPECT_GE(Drawn().min.y, phone.height) << "resting";

    Toast::Show("NEW BEST!");
    world.StepSeconds(0.6);
    const engine::Rect shown = Drawn();
    // On the 1170x2532 phone with a 141 pixel notch, the outlined top edge may reach 2391 at most.
    EXPECT_LE(shown.max.y, phone.height - phone.notch) << "shown";
    EXPECT_GE(shown.min.x, 0.0f);
    EXPECT_LE(shown.max.x, phone.width);

    world.StepSeconds(2.0);
    // A finished hide tween means the next check reads a settled position, not one passed in
    // motion.
    EXPECT_TRUE(Toast::instance->hideTween.isNotTweening());
    EXPECT_GE(Drawn().min.y, phone.height) << "back at rest";
}

INSTANTIATE_TEST_SUITE_P(Phones, LevelKitToastTest,
                         ::testing::Values(PhoneCase{1080, 1920, 0, false}, PhoneCase{1170, 2532, 141, false},
                                           PhoneCase{780, 1688, 94, true}, PhoneCase{1536, 2048, 0, false},
                                           PhoneCase{720, 1280, 60, false}));

}  // namespace
