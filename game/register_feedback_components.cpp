// Registration of the slice feedback: the ring, the rank label and the component that plays them,
// with their authored fields and the authoring commands.
#include "game/feedback/blip.h"
#include "game/feedback/positive_feedback.h"
#include "game/feedback/rank_label.h"
#include "platform/content/component_registry.h"
#include "platform/scene/transform.h"
#include "platform/ui/method_registry.h"
#include "platform/ui/text_mesh.h"

using engine::ComponentRegistry;
using engine::MethodRegistry;

void RegisterFeedbackComponents() {
    ComponentRegistry::Register<Blip>("Blip")
        .Field("showDuration", &Blip::showDuration)
        .Field("stayDuration", &Blip::stayDuration)
        .Field("exitDuration", &Blip::exitDuration);
    ComponentRegistry::Register<RankLabel>("RankLabel").Field("textMesh", &RankLabel::textMesh);
    ComponentRegistry::Register<PositiveFeedback>("PositiveFeedback")
        .Field("playerTF", &PositiveFeedback::playerTF)
        .Field("rankLabel", &PositiveFeedback::rankLabel)
        .Field("blip", &PositiveFeedback::blip);

    MethodRegistry::Register<Blip>("Play", &Blip::Play);
    MethodRegistry::Register<Blip>("Disapear", &Blip::Disapear);
    MethodRegistry::Register<Blip>("Hide", &Blip::Hide);
    MethodRegistry::Register<RankLabel>("Show", &RankLabel::Show);
}
