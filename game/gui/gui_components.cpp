/*
 * Ties the string names used in content to C++ member pointers, so that screens can be assembled
 * from data. One call fills two registries: ComponentRegistry takes the types with their fields,
 * plus the names of the StatKind values, and MethodRegistry takes the operations that can be
 * called by name. Nothing here creates a component or reads a value; it only describes the types.
 * State kept while running, such as tween ids, the smoothing velocity or the last text shown, is
 * left out of the lists.
 */
#include "game/gui/gui_components.h"

#include "game/gui/card_ui.h"
#include "game/gui/distance_progress.h"
#include "game/gui/panel_reveal.h"
#include "game/gui/pointer_gui.h"
#include "game/gui/star_ui.h"
#include "game/gui/start_panel.h"
#include "game/gui/stat_label.h"
#include "game/gui/ui_controller.h"
#include "game/gui/ui_manager.h"
#include "platform/content/component_registry.h"
#include "platform/ui/callback_list_codec.h"
#include "platform/ui/method_registry.h"
#include "platform/ui/text.h"

using engine::ComponentRegistry;
using engine::MethodRegistry;
using namespace OrvikGUI;

// The compiler checks each member pointer but not the string beside it, so a misspelled name still
// builds. Renaming a C++ member leaves its string as it was, and content that uses the old name
// goes on matching; changing the string means changing that content too. A new authored field
// needs its own line here as well as its declaration.
void RegisterGuiComponents() {
    // The panels.
    ComponentRegistry::Register<UIManager>("UIManager")
        .Field("blackBG", &UIManager::blackBG)
        .Field("whiteBG", &UIManager::whiteBG)
        .Field("inGamePanel", &UIManager::inGamePanel)
        .Field("failPanel", &UIManager::failPanel)
        .Field("winPanel", &UIManager::winPanel)
        .Field("startPanel", &UIManager::startPanel);
    // UIController::Awake looks at listenToLeanEvent and the three events once, so their values
    // have to be in place before it runs; setting the flag later registers no listener. The other
    // fields are read at the moment of use: useLevelLoader, for example, is tested at each button
    // press and can be switched between presses.
    ComponentRegistry::Register<UIController>("UIController")
        .Field("mainManager", &UIController::mainManager)
        .Field("hideStartPanelOnTouch", &UIController::hideStartPanelOnTouch)
        .Field("useLevelLoader", &UIController::useLevelLoader)
        .Field("listenToLeanEvent", &UIController::listenToLeanEvent)
        .Field("levelStartEvent", &UIController::levelStartEvent)
        .Field("levelFailEvent", &UIController::levelFailEvent)
        .Field("levelCompleteEvent", &UIController::levelCompleteEvent)
        .Field("resetCallback", &UIController::resetCallback)
        .Field("nextLevelCallback", &UIController::nextLevelCallback);
    // OnEnable uses hand and handEndPos without a null check, so both have to be set before the
    // panel is first enabled. moveDuration is read at each enable, and a change to it takes effect
    // the next time the panel comes up.
    ComponentRegistry::Register<StartPanel>("StartPanel")
        .Field("hand", &StartPanel::hand)
        .Field("handEndPos", &StartPanel::handEndPos)
        .Field("text1", &StartPanel::text1)
        .Field("text2", &StartPanel::text2)
        .Field("text", &StartPanel::text)
        .Field("moveDuration", &StartPanel::moveDuration);
    // The show operations take no arguments, so a name alone is enough to call one. Each does the
    // whole switch, backgrounds and panels together, and they can be called in any order.
    MethodRegistry::Register<UIManager>("ShowStartPanel", &UIManager::ShowStartPanel);
    MethodRegistry::Register<UIManager>("ShowInGamePanel", &UIManager::ShowInGamePanel);
    MethodRegistry::Register<UIManager>("ShowWinPanel", &UIManager::ShowWinPanel);
    MethodRegistry::Register<UIManager>("ShowFailPanel", &UIManager::ShowFailPanel);
    MethodRegistry::Register<UIManager>("ClearData", &UIManager::ClearData);
    // These two names stay valid whichever way useLevelLoader is set, because the choice between
    // the loader and the callback lists is made inside the methods.
    MethodRegistry::Register<UIController>("ResetLevel", &UIController::ResetLevel);
    MethodRegistry::Register<UIController>("NextLevel", &UIController::NextLevel);
    // Changing the text field does not touch the labels by itself. StartPanel does not call
    // SetText when it is enabled, so the call has to come from outside.
    MethodRegistry::Register<StartPanel>("SetText", &StartPanel::SetText);

    // The score card.
    ComponentRegistry::Register<CardUI>("CardUI")
        .Field("scoreLabel", &CardUI::scoreLabel)
        .Field("stars", &CardUI::stars);
    // The delay belongs to each star, so stars started together can pop in one after another: with
    // delays of 0.3, 0.7 and 1.1 they appear 0.4 seconds apart.
    ComponentRegistry::Register<StarUI>("StarUI")
        .Field("starCore", &StarUI::starCore)
        .Field("showDelay", &StarUI::showDelay);
    MethodRegistry::Register<CardUI>("MoveToEnd", &CardUI::MoveToEnd);
    // Show and DelayShow differ in where they begin: Show grows the star from whatever scale it
    // has, while DelayShow sets it to zero first.
    MethodRegistry::Register<StarUI>("Hide", &StarUI::Hide);
    MethodRegistry::Register<StarUI>("Show", &StarUI::Show);
    MethodRegistry::Register<StarUI>("DelayShow", &StarUI::DelayShow);

    // Distance progress.
    ComponentRegistry::Register<DistanceProgress>("DistanceProgress")
        .Field("trackObj", &DistanceProgress::trackObj)
        .Field("startPos", &DistanceProgress::startPos)
        .Field("endPos", &DistanceProgress::endPos);
    // Takes a list of tracked objects where DistanceProgress takes a single one; the names for the
    // two end points are the same in both types.
    ComponentRegistry::Register<NearEndProgress>("NearEndProgress")
        .Field("trackObjList", &NearEndProgress::trackObjList)
        .Field("startPos", &NearEndProgress::startPos)
        .Field("endPos", &NearEndProgress::endPos);
    // The fill value has a second reader besides the bar: StatLabel turns it into a whole
    // percentage for RunProgress, so a fill of 0.437 reads as 43.
    ComponentRegistry::Register<DistanceProgressBar>("DistanceProgressBar")
        .Field("fillBar", &DistanceProgressBar::fillBar)
        .Field("rightNode", &DistanceProgressBar::rightNode)
        .Field("fill", &DistanceProgressBar::fill);
    ComponentRegistry::Register<DistanceIndicator>("DistanceIndicator")
        .Field("indicator", &DistanceIndicator::indicator)
        .Field("xMin", &DistanceIndicator::xMin)
        .Field("xMax", &DistanceIndicator::xMax)
        .Field("progress", &DistanceIndicator::progress);
    ComponentRegistry::Register<DistanceProgressManager>("DistanceProgressManager")
        .Field("progressBar", &DistanceProgressManager::progressBar)
        .Field("progressIndicator", &DistanceProgressManager::progressIndicator)
        .Field("nearEndIndicator", &DistanceProgressManager::nearEndIndicator)
        .Field("distanceProgress", &DistanceProgressManager::distanceProgress)
        .Field("nearEndProgress", &DistanceProgressManager::nearEndProgress);
    ComponentRegistry::Register<DistanceProgressEditor>("DistanceProgressEditor")
        .Field("player", &DistanceProgressEditor::player)
        .Field("playerList", &DistanceProgressEditor::playerList)
        .Field("startPos", &DistanceProgressEditor::startPos)
        .Field("endPos", &DistanceProgressEditor::endPos);
    // The same two method names are registered again for DistanceIndicator below. The name alone
    // therefore does not identify the method; the type given to Register tells the two apart.
    MethodRegistry::Register<DistanceProgressBar>("SetProgress", &DistanceProgressBar::SetProgress);
    MethodRegistry::Register<DistanceProgressBar>("OnProgressChange", &DistanceProgressBar::OnProgressChange);
    MethodRegistry::Register<DistanceIndicator>("SetProgress", &DistanceIndicator::SetProgress);
    MethodRegistry::Register<DistanceIndicator>("OnProgressChange", &DistanceIndicator::OnProgressChange);

    // The pointer overlay.
    ComponentRegistry::Register<PointerGUI>("PointerGUI")
        .Field("clickGrow", &PointerGUI::clickGrow)
        .Field("clickGrowImage", &PointerGUI::clickGrowImage)
        .Field("fingerFace", &PointerGUI::fingerFace)
        .Field("fingerShadow", &PointerGUI::fingerShadow)
        .Field("moveSmoothTime", &PointerGUI::moveSmoothTime)
        .Field("growStart", &PointerGUI::growStart)
        .Field("growMid", &PointerGUI::growMid)
        .Field("growEnd", &PointerGUI::growEnd)
        .Field("growStrokeStart", &PointerGUI::growStrokeStart)
        .Field("growStrokeMid", &PointerGUI::growStrokeMid)
        .Field("growStrokeEnd", &PointerGUI::growStrokeEnd)
        .Field("growFallOffStart", &PointerGUI::growFallOffStart)
        .Field("growFallOffEnd", &PointerGUI::growFallOffEnd);

    // The live labels and the panel reveal.
    ComponentRegistry::RegisterEnum<StatKind>("StatKind", {{"LevelNumber", StatKind::LevelNumber},
                                                           {"LevelTitle", StatKind::LevelTitle},
                                                           {"Score", StatKind::Score},
                                                           {"BestScore", StatKind::BestScore},
                                                           {"RunProgress", StatKind::RunProgress}});
    // The stat field takes one of the StatKind values named just above. A new kind needs a name in
    // that list and a case in StatLabel::Value, which otherwise reaches its final return and gives
    // an empty text.
    ComponentRegistry::Register<StatLabel>("StatLabel")
        .Field("labels", &StatLabel::labels)
        .Field("stat", &StatLabel::stat)
        .Field("format", &StatLabel::format)
        .Field("progressBar", &StatLabel::progressBar);
    // The fade flag counts only at the first enable, when the graphics are collected; changing it
    // later neither adds nor drops a graphic. The delay and the duration are read at every enable,
    // and fromScale at every step of the reveal.
    ComponentRegistry::Register<PanelReveal>("PanelReveal")
        .Field("delay", &PanelReveal::delay)
        .Field("duration", &PanelReveal::duration)
        .Field("fromScale", &PanelReveal::fromScale)
        .Field("fade", &PanelReveal::fade);
}
