// Registration of what the campaign's levels and screens add to the run: the level's own record,
// the best scores, the live labels, the panel reveal and the moments of feedback.
#include "game/feedback/end_view.h"
#include "game/feedback/moment_toasts.h"
#include "game/feedback/wall_hit_feedback.h"
#include "game/flow/best_score.h"
#include "game/flow/level_info.h"
#include "game/gui/distance_progress.h"
#include "game/gui/panel_reveal.h"
#include "game/gui/stat_label.h"
#include "platform/content/component_registry.h"
#include "platform/ui/method_registry.h"
#include "platform/ui/text.h"

using engine::ComponentRegistry;
using namespace OrvikGUI;

// Taking a member's address needs the full class definition, so a type added here also needs its
// header included above.
void RegisterLevelComponents() {
    ComponentRegistry::Register<LevelInfo>("LevelInfo")
        .Field("number", &LevelInfo::number)
        .Field("title", &LevelInfo::title)
        .Field("news", &LevelInfo::news);
    // BestScore is a component type here and also an enumerator of StatKind below; the two are
    // registered separately and do not collide.
    ComponentRegistry::Register<BestScore>("BestScore").Field("newBestToast", &BestScore::newBestToast);

    // Pairs each text name with its enumerator, so reordering the enum does not change what a name
    // in content means. A new enumerator needs a pair here before content can use its name.
    ComponentRegistry::RegisterEnum<StatKind>("StatKind", {{"LevelNumber", StatKind::LevelNumber},
                                                           {"LevelTitle", StatKind::LevelTitle},
                                                           {"Score", StatKind::Score},
                                                           {"BestScore", StatKind::BestScore},
                                                           {"RunProgress", StatKind::RunProgress}});
    ComponentRegistry::Register<StatLabel>("StatLabel")
        .Field("labels", &StatLabel::labels)
        .Field("stat", &StatLabel::stat)
        .Field("format", &StatLabel::format)
        .Field("progressBar", &StatLabel::progressBar);
    // PanelReveal gets fields but no method entry here, unlike WallHitFeedback and EndView.
    ComponentRegistry::Register<PanelReveal>("PanelReveal")
        .Field("delay", &PanelReveal::delay)
        .Field("duration", &PanelReveal::duration)
        .Field("fromScale", &PanelReveal::fromScale)
        .Field("fade", &PanelReveal::fade);

    ComponentRegistry::Register<WallHitFeedback>("WallHitFeedback")
        .Field("hitStopSteps", &WallHitFeedback::hitStopSteps)
        .Field("shake", &WallHitFeedback::shake);
    // ShockWave registers fields called offset and time too; these belong to EndView alone.
    ComponentRegistry::Register<EndView>("EndView")
        .Field("offset", &EndView::offset)
        .Field("time", &EndView::time);
    ComponentRegistry::Register<MomentToasts>("MomentToasts").Field("feverReady", &MomentToasts::feverReady);
    // The namespace is written out because the using declaration above brings in ComponentRegistry
    // only.
    engine::MethodRegistry::Register<WallHitFeedback>("OnWallHit", &WallHitFeedback::OnWallHit);
    engine::MethodRegistry::Register<EndView>("Frame", &EndView::Frame);
}
