// Registration of the score card, its stars and the distance progress displays, with their
// authored fields and the authoring commands they offer.
#include "game/gui/card_ui.h"
#include "game/gui/distance_progress.h"
#include "game/gui/star_ui.h"
#include "platform/content/component_registry.h"
#include "platform/ui/method_registry.h"

using engine::ComponentRegistry;
using engine::MethodRegistry;
using namespace OrvikGUI;

// The compiler checks the member pointers but not the strings beside them. A member can be renamed
// without touching content as long as its string stays; changing a string cuts off content that
// still uses the old one.
void RegisterCardComponents() {
    // The Field calls form one chain, so a further field of this type goes before the closing
    // semicolon.
    ComponentRegistry::Register<CardUI>("CardUI")
        .Field("scoreLabel", &CardUI::scoreLabel)
        .Field("stars", &CardUI::stars);
    // showDelay is a field, while DelayShow below is a method; the two similar names go to
    // different registries.
    ComponentRegistry::Register<StarUI>("StarUI")
        .Field("starCore", &StarUI::starCore)
        .Field("showDelay", &StarUI::showDelay);
    // A method is not part of the type's field chain; it needs an entry of its own that names the
    // owning type.
    MethodRegistry::Register<CardUI>("MoveToEnd", &CardUI::MoveToEnd);
    MethodRegistry::Register<StarUI>("Hide", &StarUI::Hide);
    MethodRegistry::Register<StarUI>("Show", &StarUI::Show);
    MethodRegistry::Register<StarUI>("DelayShow", &StarUI::DelayShow);

    // startPos and endPos appear again under NearEndProgress and DistanceProgressEditor; each
    // belongs to the type whose chain it is in, so the names do not clash.
    ComponentRegistry::Register<DistanceProgress>("DistanceProgress")
        .Field("trackObj", &DistanceProgress::trackObj)
        .Field("startPos", &DistanceProgress::startPos)
        .Field("endPos", &DistanceProgress::endPos);
    // The tracked field is trackObjList here but trackObj in DistanceProgress, so the two types'
    // entries in content are not interchangeable.
    ComponentRegistry::Register<NearEndProgress>("NearEndProgress")
        .Field("trackObjList", &NearEndProgress::trackObjList)
        .Field("startPos", &NearEndProgress::startPos)
        .Field("endPos", &NearEndProgress::endPos);
    ComponentRegistry::Register<DistanceProgressBar>("DistanceProgressBar")
        .Field("fillBar", &DistanceProgressBar::fillBar)
        .Field("rightNode", &DistanceProgressBar::rightNode)
        .Field("fill", &DistanceProgressBar::fill);
    ComponentRegistry::Register<DistanceIndicator>("DistanceIndicator")
        .Field("indicator", &DistanceIndicator::indicator)
        .Field("xMin", &DistanceIndicator::xMin)
        .Field("xMax", &DistanceIndicator::xMax)
        .Field("progress", &DistanceIndicator::progress);
    // The two indicator fields and the two progress fields are separate entries, so each is
    // authored by itself.
    ComponentRegistry::Register<DistanceProgressManager>("DistanceProgressManager")
        .Field("progressBar", &DistanceProgressManager::progressBar)
        .Field("progressIndicator", &DistanceProgressManager::progressIndicator)
        .Field("nearEndIndicator", &DistanceProgressManager::nearEndIndicator)
        .Field("distanceProgress", &DistanceProgressManager::distanceProgress)
        .Field("nearEndProgress", &DistanceProgressManager::nearEndProgress);
    // SetProgress and OnProgressChange are registered for DistanceProgressBar and again for
    // DistanceIndicator; the template argument keeps the entries apart, so neither pair replaces
    // the other.
    MethodRegistry::Register<DistanceProgressBar>("SetProgress", &DistanceProgressBar::SetProgress);
    MethodRegistry::Register<DistanceProgressBar>("OnProgressChange", &DistanceProgressBar::OnProgressChange);
    MethodRegistry::Register<DistanceIndicator>("SetProgress", &DistanceIndicator::SetProgress);
    MethodRegistry::Register<DistanceIndicator>("OnProgressChange", &DistanceIndicator::OnProgressChange);
    ComponentRegistry::Register<DistanceProgressEditor>("DistanceProgressEditor")
        .Field("player", &DistanceProgressEditor::player)
        .Field("playerList", &DistanceProgressEditor::playerList)
        .Field("startPos", &DistanceProgressEditor::startPos)
        .Field("endPos", &DistanceProgressEditor::endPos);
}
