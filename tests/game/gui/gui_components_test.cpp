// The screens' components as content writes them: panels, the score card, distance progress and
// the pointer overlay, fields by name and the methods buttons call.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "game/game_components.h"
#include "game/gui/card_ui.h"
#include "game/gui/distance_progress.h"
#include "game/gui/pointer_gui.h"
#include "game/gui/star_ui.h"
#include "game/gui/start_panel.h"
#include "game/gui/ui_controller.h"
#include "game/gui/ui_manager.h"
#include "platform/content/component_registry.h"
#include "platform/content/scene_loader.h"
#include "platform/scene/world.h"
#include "platform/ui/method_registry.h"
#include "platform/ui/procedural_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/support/registered_components.h"
#include "tests/support/test_world.h"

namespace {

using namespace OrvikGUI;

using engine::testing::Find;

// Searches root objects only, and the first match wins. An unknown name throws, so a typo ends the
// test with a message instead of a null dereference.
engine::GameObject& Named(const std::string& name) {
    for (engine::GameObject* root : engine::World::Current().RootObjects())
        if (root->name == name) return *root;
    throw std::runtime_error("no object named " + name);
}

// The game's own registration function is the template argument, so the tests load documents
// through the same names and fields that the game registers.
class GuiComponentsTest : public engine::testing::RegisteredComponentsTest<&RegisterGameComponents> {};

TEST_F(GuiComponentsTest, ThePanelsTakeTheirFieldsAndTheButtonsCallByName) {
    // The text is a bare run of objects without outer brackets. References are written as object
    // names, and the type of the receiving field decides whether the object or one of its
    // components is stored.
    Load(R"(
        {"name": "Black"}, {"name": "White"}, {"name": "Start"}, {"name": "InGame"}, {"name": "Fail"},
        {"name": "Win"}, {"name": "Hand"}, {"name": "Hand End"}, {"name": "Marker"},
        {"name": "Label", "components": [{"type": "Text"}]},
        {"name": "UI", "components": [
            {"type": "UIManager", "fields": {"blackBG": "Black", "whiteBG": "White", "startPanel": "Start",
                "inGamePanel": "InGame", "failPanel": "Fail", "winPanel": "Win"}},
            {"type": "UIController", "fields": {"mainManager": "UI", "hideStartPanelOnTouch": false,
                "useLevelLoader": false, "listenToLeanEvent": true, "levelStartEvent": "LevelStart",
                "levelFailEvent": "LevelFail", "levelCompleteEvent": "LevelComplete",
                "resetCallback": [{"target": "Marker", "method": "SetActive", "argument": false}],
                "nextLevelCallback": [
                    {"target": {"object": "UI", "component": "UIManager"}, "method": "ShowFailPanel"},
                    {"target": null, "method": "Anything"}]}},
            {"type": "StartPanel", "fields": {"hand": "Hand", "handEndPos": "Hand End", "text1": "Label",
                "text2": "Label", "text": "HOLD", "moveDuration": 2}}]})");
    auto& controller = Find<OrvikGUI::UIController>();
    // "UI" names an object with three components, and the field picks the UIManager from it.
    EXPECT_EQ(controller.mainManager.Get(), &Find<OrvikGUI::UIManager>());
    EXPECT_FALSE(controller.hideStartPanelOnTouch);
    EXPECT_FALSE(controller.useLevelLoader);
    EXPECT_TRUE(controller.listenToLeanEvent);
    // The event names in the document have to decode to the same values that code uses when it
    // dispatches these events.
    EXPECT_EQ(controller.levelStartEvent, LevelStart);
    EXPECT_EQ(controller.levelFailEvent, LevelFail);
    EXPECT_EQ(controller.levelCompleteEvent, LevelComplete);
    // The entry with a null target is kept and counted, though it has nothing to call.
    EXPECT_EQ(controller.nextLevelCallback.bindingCount(), 2);

    // The manager shows its start panel on its first frame, so this step has to come before
    // NextLevel; otherwise the start panel could replace the fail panel.
    world.Step();
    // The list bound to the reset hides Marker, which proves that the boolean argument travelled
    // from the document to SetActive.
    controller.ResetLevel();
    EXPECT_FALSE(Named("Marker").activeSelf());
    controller.NextLevel();
    // NextLevel would not pick the fail panel by itself; seeing it shows that the first bound call
    // ran and that the null target beside it did no harm.
    EXPECT_STREQ(OrvikGUI::UIManager::currentPanel(), "fail");

    const auto& panel = Find<OrvikGUI::StartPanel>();
    EXPECT_EQ(panel.text, "HOLD");
    EXPECT_EQ(panel.moveDuration, 2.0f);
    // Both text fields name the same Label, and each has to hold a live reference of its own.
    EXPECT_TRUE(panel.text1.IsAlive() && panel.text2.IsAlive() && panel.handEndPos.IsAlive());
}

TEST_F(GuiComponentsTest, TheCardAndItsStarsTakeTheirFields) {
    // The total must be set before Load, because the card writes its label when it is enabled and
    // no step runs before the label is checked.
    UIManager::totalScore = 7.0f;
    Load(R"(
        {"name": "Label", "components": [{"type": "Text"}]},
        {"name": "Core"},
        {"name": "Star", "components": [{"type": "StarUI", "fields": {"starCore": "Core", "showDelay": 0.3}}]},
        {"name": "Card", "components": [
            {"type": "CardUI", "fields": {"scoreLabel": "Label", "stars": ["Star", "Star"]}}]})");
    const auto& star = Find<StarUI>();
    // 0.3 replaces the default delay of 0.7, so the value can only have come from the document.
    EXPECT_EQ(star.showDelay, 0.3f);
    EXPECT_EQ(star.starCore->gameObject()->name, "Core");
    // The same star listed twice stays as two entries: the loader keeps the list as written and
    // does not merge duplicates.
    EXPECT_EQ(Find<CardUI>().stars.size(), 2u);
    EXPECT_EQ(Find<engine::Text>().text, "SCORE 7");
    // Called means that the name was found for this component type and the method ran. The effects
    // of these methods are not checked here.
    for (const char* command : {"Hide", "Show", "DelayShow"})
        EXPECT_EQ(engine::MethodRegistry::Call(Find<StarUI>(), command), engine::MethodCallResult::Called)
            << command;
    EXPECT_EQ(engine::MethodRegistry::Call(Find<CardUI>(), "MoveToEnd"), engine::MethodCallResult::Called);
}

TEST_F(GuiComponentsTest, TheProgressComponentsTakeTheirFields) {
    // Measure carries three components, and the manager names it for two different fields, so each
    // field has to find its own type. Marker serves both indicator fields, which may share one
    // component.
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
    // Going back from the stored reference to its object shows that "P" was resolved, rather than
    // just some non-null value.
    EXPECT_EQ(Find<DistanceProgress>().trackObj->gameObject()->name, "P");
    EXPECT_EQ(Find<NearEndProgress>().trackObjList.size(), 2u);
    EXPECT_EQ(Find<DistanceProgressEditor>().playerList.size(), 1u);
    // No step has run since Load, so the fill and the progress below are read just as the document
    // gave them.
    EXPECT_EQ(Find<DistanceProgressBar>().fill, 0.25f);
    EXPECT_EQ(Find<DistanceIndicator>().progress, 0.5f);
    auto& bar = Find<DistanceProgressBar>();
    // The float passes through the call by name and has to arrive unchanged; the fill goes from
    // 0.25 to 1.
    EXPECT_EQ(engine::MethodRegistry::Call(bar, "SetProgress", 1.0f), engine::MethodCallResult::Called);
    EXPECT_EQ(bar.fill, 1.0f);
    EXPECT_EQ(engine::MethodRegistry::Call(Find<DistanceIndicator>(), "OnProgressChange"),
              engine::MethodCallResult::Called);
    const auto& manager = Find<DistanceProgressManager>();
    // A reference that did not resolve would be false here, so one expression covers the five
    // links of the manager.
    EXPECT_TRUE(manager.progressBar && manager.progressIndicator && manager.nearEndIndicator &&
                manager.distanceProgress && manager.nearEndProgress);
}

TEST_F(GuiComponentsTest, ThePointerOverlayTakesItsFieldsAndKeepsTheRestAtDefaults) {
    // Only some of the fields are written. The checks up to growStrokeStart cover those, and the
    // later ones cover fields the text leaves out.
    Load(R"(
        {"name": "Ring", "components": [{"type": "ProceduralImage"}]},
        {"name": "Face"}, {"name": "Shadow"},
        {"name": "Pointer", "components": [{"type": "PointerGUI", "fields": {"clickGrow": "Ring",
            "clickGrowImage": "Ring", "fingerFace": "Face", "fingerShadow": "Shadow", "moveSmoothTime": 0.2,
            "growMid": [1, 1, 1, 0.5], "growStrokeStart": 60}}]})");
    const auto& pointer = Find<PointerGUI>();
    // Ring is given for two fields; this one has to hold the ProceduralImage on that object.
    EXPECT_EQ(pointer.clickGrowImage.Get(), &Find<engine::ProceduralImage>());
    EXPECT_EQ(pointer.fingerShadow->name, "Shadow");
    EXPECT_EQ(pointer.moveSmoothTime, 0.2f);
    // An array of four numbers fills the vector in order, so 0.5 ends up in the last component.
    EXPECT_EQ(pointer.growMid, glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
    EXPECT_EQ(pointer.growStrokeStart, 60.0f);
    // From here on the document is silent, so loading must leave the defaults of the component
    // alone. A changed default has to be changed here too.
    EXPECT_EQ(pointer.growStart, glm::vec4(0.0f));
    EXPECT_EQ(pointer.growStrokeMid, 5.0f);
    EXPECT_EQ(pointer.growStrokeEnd, 0.0f);
    EXPECT_EQ(pointer.growFallOffStart, 26.0f);
    EXPECT_EQ(pointer.growFallOffEnd, 50.0f);
}

}  // namespace
