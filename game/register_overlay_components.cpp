// Registration of the pointer overlay and of the utility library's screen widgets (toast,
// countdown label, progress bar), with their authored fields and authoring commands.
#include "game/gui/pointer_gui.h"
#include "harvo_runtime/count_down_label.h"
#include "harvo_runtime/progress_bar.h"
#include "harvo_runtime/toast.h"
#include "platform/content/component_registry.h"
#include "platform/ui/method_registry.h"

using engine::ComponentRegistry;
using engine::MethodRegistry;

// LeanEvent itself is registered with the screen's components.
void RegisterOverlayComponents() {
    // The strings are the names authored content uses, and the pointers say which member each one
    // fills. After a C++ rename, keep the old string or change the content with it. Grow and
    // stroke each have start, mid and end stages, but the fall-off has just a start and an end.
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

    ComponentRegistry::Register<Toast>("Toast").Field("label", &Toast::label).Field("panel", &Toast::panel);
    // Methods go into a registry of their own, so a command needs this line in addition to the
    // component's registration.
    MethodRegistry::Register<Toast>("Test", &Toast::Test);

    // Event names such as CountDownStart and CountDownEnd come from the LeanEvent table in
    // RegisterPanels; this call does not supply them.
    ComponentRegistry::Register<CountDownLabel>("CountDownLabel")
        .Field("label", &CountDownLabel::label)
        .Field("stringList", &CountDownLabel::stringList)
        .Field("UID", &CountDownLabel::UID)
        .Field("startEvent", &CountDownLabel::startEvent)
        .Field("endEvent", &CountDownLabel::endEvent);
    MethodRegistry::Register<CountDownLabel>("StartCountDown", &CountDownLabel::StartCountDown);

    // RegisterStruct, not Register: ProgressData is a plain value rather than a component. The key
    // "_value" keeps its leading underscore, so content must spell it that way.
    ComponentRegistry::RegisterStruct<ProgressData>("ProgressData")
        .Field("_value", &ProgressData::_value)
        .Field("min", &ProgressData::min)
        .Field("max", &ProgressData::max)
        .Field("tweenRatio", &ProgressData::tweenRatio);
    // The bar exposes data alone; the value, the limits and the tween ratio are keys of the struct
    // above.
    ComponentRegistry::Register<ProgressBar>("ProgressBar").Field("data", &ProgressBar::data);
    MethodRegistry::Register<ProgressBar>("Init", &ProgressBar::Init);
    MethodRegistry::Register<ProgressBar>("SetProgress", &ProgressBar::SetProgress);
    MethodRegistry::Register<ProgressBar>("AnimateProgress", &ProgressBar::AnimateProgress);
}
