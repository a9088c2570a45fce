// The score card and distance progress components as content writes them.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "game/game_components.h"
#include "game/gui/card_ui.h"
#include "game/gui/distance_progress.h"
#include "game/gui/star_ui.h"
#include "game/gui/ui_manager.h"
#include "platform/content/component_registry.h"
#include "platform/content/scene_loader.h"
#include "platform/engine_components.h"
#include "platform/scene/world.h"
#include "platform/ui/method_registry.h"
#include "platform/ui/procedural_image.h"
#include "platform/ui/text.h"
#include "tests/support/registered_components.h"
#include "tests/support/test_world.h"

namespace {

using namespace OrvikGUI;

using engine::testing::Find;

// Adds the two UI types that the scenes below name to those the base fixture registers. A type has
// to be registered before a scene that uses it is loaded.
class RegisterCardComponentsTest : public engine::testing::RegisteredComponentsTest {
  protected:
    void SetUp() override {
        RegisteredComponentsTest::SetUp();
        engine::ComponentRegistry::Register<engine::ProceduralImage>("ProceduralImage");
        engine::ComponentRegistry::Register<engine::Text>("Text");
    }
    // Hides the base's Load, so the call must be qualified to reach the two-argument form.
    void Load(const std::string& objects) { RegisteredComponentsTest::Load(objects, "cards.json"); }
};

TEST_F(RegisterCardComponentsTest, TheCardAndItsStarsTakeTheirFields) {
    // Set before loading, because the card writes its label from this total as it comes up; the
    // test takes no step of its own before reading the text. The float 7.0 has to read as "7",
    // without decimals.
    UIManager::totalScore = 7.0f;
    // References are written as object names. The card lists the same star twice, and the size of
    // 2 checked below shows that repeated entries are kept.
    Load(R"(
        {"name": "Label", "components": [{"type": "Text"}]},
        {"name": "Core"},
        {"name": "Star", "components": [{"type": "StarUI", "fields": {"starCore": "Core", "showDelay": 0.3}}]},
        {"name": "Card", "components": [
            {"type": "CardUI", "fields": {"scoreLabel": "Label", "stars": ["Star", "Star"]}}]})");
    const auto& star = Find<StarUI>();
    EXPECT_EQ(star.showDelay, 0.3f);
    // The scene lists no components for Core, yet the field leads back to that object through a
    // component reference.
    EXPECT_EQ(star.starCore->gameObject()->name, "Core");
    EXPECT_EQ(Find<CardUI>().stars.size(), 2u);
    EXPECT_EQ(Find<engine::Text>().text, "SCORE 7");
    // Commands are looked up by their text name on the given component. Only the lookup result is
    // checked here, not what the command does to the star.
    for (const char* command : {"Hide", "Show", "DelayShow"})
        EXPECT_EQ(engine::MethodRegistry::Call(Find<StarUI>(), command), engine::MethodCallResult::Called)
            << command;
    EXPECT_EQ(engine::MethodRegistry::Call(Find<CardUI>(), "MoveToEnd"), engine::MethodCallResult::Called);
}

TEST_F(RegisterCardComponentsTest, TheProgressComponentsTakeTheirFields) {
    // Measure carries three components, and the manager names it for both distanceProgress and
    // nearEndProgress, so an object name alone is not enough: each field has to find the component
    // of its own type. Marker likewise serves two indicator fields at once. P, S, E and Cap are
    // bare objects used as reference targets.
    Load(R"(
        {"name": "P"}, {"name": "S"}, {"name": "E"}, {"name": "Cap"},
        {"name": "Fill", "components": [{"type": "ProceduralImage"}]},
        {"name": "Measure", "components": [
            {"type": "DistanceProgress", "fields": {"trackObj": "P", "startPos": "S", "endPos": "E"}},
            {"type": "NearEndProgress", "fields": {"trackObjList": ["P", "S"], "startPos": "S", "endPos": "E"}},
            {"type": "DistanceProgressEditor", "fields": {"player": "P", "playerList": ["P"], "startPos": "S",
                "endPos": "E"}}]},
        {"name": "Bar", "components": [{"type": "DistanceProgressBar", "fields": {"fillBar": "Fill",
            "rightNode": "Cap", "fill": 0.25}}]},
        {"name": "Marker", "components": [{"type": "DistanceIndicator", "fields": {"indicator": "P",
            "xMin": "S", "xMax": "E", "progress": 0.5}}]},
        {"name": "Manager", "components": [{"type": "DistanceProgressManager", "fields": {
            "progressBar": "Bar", "progressIndicator": "Marker", "nearEndIndicator": "Marker",
            "distanceProgress": "Measure", "nearEndProgress": "Measure"}}]})");
    // One value from each component is enough to show that its fields arrived: a resolved name, a
    // list length or a number.
    EXPECT_EQ(Find<DistanceProgress>().trackObj->gameObject()->name, "P");
    EXPECT_EQ(Find<NearEndProgress>().trackObjList.size(), 2u);
    EXPECT_EQ(Find<DistanceProgressEditor>().playerList.size(), 1u);
    EXPECT_EQ(Find<DistanceProgressBar>().fill, 0.25f);
    EXPECT_EQ(Find<DistanceIndicator>().progress, 0.5f);
    auto& bar = Find<DistanceProgressBar>();
    // This command takes an argument. The fill goes from the loaded 0.25 to 1, which shows that
    // the value reached the bar and not just that the name was found.
    EXPECT_EQ(engine::MethodRegistry::Call(bar, "SetProgress", 1.0f), engine::MethodCallResult::Called);
    EXPECT_EQ(bar.fill, 1.0f);
    EXPECT_EQ(engine::MethodRegistry::Call(Find<DistanceIndicator>(), "OnProgressChange"),
              engine::MethodCallResult::Called);
    const auto& manager = Find<DistanceProgressManager>();
    // A reference whose name did not resolve to the wanted type would be empty and fail this
    // check.
    EXPECT_TRUE(manager.progressBar && manager.progressIndicator && manager.nearEndIndicator &&
                manager.distanceProgress && manager.nearEndProgress);
}

}  // namespace
