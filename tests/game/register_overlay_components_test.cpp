// The pointer overlay and the screen widgets as content writes them.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "game/game_components.h"
#include "game/gui/pointer_gui.h"
#include "harvo_runtime/count_down_label.h"
#include "harvo_runtime/progress_bar.h"
#include "harvo_runtime/toast.h"
#include "platform/content/component_registry.h"
#include "platform/content/scene_loader.h"
#include "platform/engine_components.h"
#include "platform/scene/world.h"
#include "platform/ui/method_registry.h"
#include "platform/ui/procedural_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/support/registered_components.h"
#include "tests/support/test_world.h"

namespace {

using engine::testing::Find;

class RegisterOverlayComponentsTest : public engine::testing::RegisteredComponentsTest {
  protected:
    // Hides the base Load to fix the document name; callers pass only the list of objects, without
    // the outer braces.
    void Load(const std::string& objects) { RegisteredComponentsTest::Load(objects, "overlay.json"); }
};

// Authors some of the overlay's fields and leaves others out, to show that a missing key keeps the
// member's initial value.
TEST_F(RegisterOverlayComponentsTest, ThePointerOverlayTakesItsFieldsAndKeepsTheRestAtDefaults) {
    Load(R"(
        {"name": "Ring", "components": [{"type": "ProceduralImage"}]},
        {"name": "Face"}, {"name": "Shadow"},
        {"name": "Pointer", "components": [{"type": "PointerGUI", "fields": {"clickGrow": "Ring",
            "clickGrowImage": "Ring", "fingerFace": "Face", "fingerShadow": "Shadow", "moveSmoothTime": 0.2,
            "growMid": [1, 1, 1, 0.5], "growStrokeStart": 60}}]})");
    const auto& pointer = Find<PointerGUI>();
    // "Ring" is authored for both clickGrow and clickGrowImage; for this one the field's type
    // picks the ProceduralImage on that object.
    EXPECT_EQ(pointer.clickGrowImage.Get(), &Find<engine::ProceduralImage>());
    EXPECT_EQ(pointer.fingerShadow->name, "Shadow");
    EXPECT_EQ(pointer.moveSmoothTime, 0.2f);
    EXPECT_EQ(pointer.growMid, glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
    EXPECT_EQ(pointer.growStrokeStart, 60.0f);
    // From here on the values are defaults, as none of these keys appears in the scene. Changing a
    // default in PointerGUI means changing it here too.
    EXPECT_EQ(pointer.growStart, glm::vec4(0.0f));
    EXPECT_EQ(pointer.growStrokeMid, 5.0f);
    EXPECT_EQ(pointer.growStrokeEnd, 0.0f);
    EXPECT_EQ(pointer.growFallOffStart, 26.0f);
    EXPECT_EQ(pointer.growFallOffEnd, 50.0f);
}

TEST_F(RegisterOverlayComponentsTest, TheWidgetsTakeTheirFieldsAndOfferTheirCommands) {
    Load(R"(
        {"name": "Label", "components": [{"type": "Text"}]},
        {"name": "Strip", "components": [{"type": "RectTransform"}]},
        {"name": "Toast", "components": [{"type": "Toast", "fields": {"label": "Label", "panel": "Strip"}}]},
        {"name": "Count", "components": [{"type": "CountDownLabel", "fields": {"label": "Label",
            "stringList": ["3", "2", "1"], "UID": "race", "startEvent": "LevelStart",
            "endEvent": "LevelComplete"}}]},
        {"name": "Bar", "active": false, "components": [{"type": "ProgressBar", "fields": {"data": {"_value": 4,
            "min": 2, "max": 8, "tweenRatio": 0.3}}}]})");
    auto& toast = Find<Toast>();
    EXPECT_EQ(toast.panel.Get(), &Find<engine::RectTransform>());
    // The static instance is already set after loading, before the first world step.
    EXPECT_EQ(Toast::instance.Get(), &toast);
    auto& countDown = Find<CountDownLabel>();
    EXPECT_EQ(countDown.stringList.size(), 3u);
    EXPECT_EQ(countDown.UID, "race");
    // The scene holds the event's name as a string, and loading turns it into the event value
    // itself.
    EXPECT_EQ(countDown.startEvent, LevelStart);
    EXPECT_EQ(countDown.endEvent, LevelComplete);
    ProgressBar* bar = nullptr;
    // The bar's object is loaded inactive, so it is looked up by name among the root objects, and
    // its data can be read before activation sets it up.
    for (engine::GameObject* root : engine::World::Current().RootObjects())
        if (root->name == "Bar") bar = root->GetComponent<ProgressBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->data.max, 8.0f);  // as authored until the bar is set up
    EXPECT_EQ(bar->data.tweenRatio, 0.3f);
    bar->gameObject().SetActive(true);
    // Activation rescales the data to a maximum of 1: the authored 4 of 8 becomes 4 / 8 = 0.5. The
    // minimum of 2 is not taken off first, which would give (4 - 2) / (8 - 2), about 0.33.
    EXPECT_EQ(bar->data.max, 1.0f);
    EXPECT_EQ(bar->value(), 0.5f);

    world.Step();
    EXPECT_EQ(engine::MethodRegistry::Call(toast, "Test"), engine::MethodCallResult::Called);
    EXPECT_EQ(engine::MethodRegistry::Call(countDown, "StartCountDown"), engine::MethodCallResult::Called);
    // The value passes through the registry as a float argument and is taken as a share of the
    // rescaled range, so 0.25 is read back unchanged.
    EXPECT_EQ(engine::MethodRegistry::Call(*bar, "SetProgress", 0.25f), engine::MethodCallResult::Called);
    EXPECT_EQ(bar->value(), 0.25f);
    // Only the call itself is checked here: the animation gets no frames to run before Init is
    // called.
    EXPECT_EQ(engine::MethodRegistry::Call(*bar, "AnimateProgress", 1.0f), engine::MethodCallResult::Called);
    EXPECT_EQ(engine::MethodRegistry::Call(*bar, "Init"), engine::MethodCallResult::Called);
}

}  // namespace
