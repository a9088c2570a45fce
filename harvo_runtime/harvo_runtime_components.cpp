/*
 * Binds the library's component types to the names content uses for them. Each Register call opens
 * the description of one type, and the chained Field calls pair a text name with a pointer to the
 * member that holds the value; MethodRegistry does the same for commands. The text names are
 * separate from the C++ names, so a member can be renamed without touching content as long as its
 * string stays as it is. RegisterHarvoRuntimeComponents is the way in: it runs the core
 * registration, then one helper per group. Within a group a base type comes before the types that
 * inherit from it.
 */
#include "harvo_runtime/harvo_runtime_components.h"

#include "core/core_components.h"
#include "harvo_runtime/approacher.h"
#include "harvo_runtime/audio.h"
#include "harvo_runtime/audio_node.h"
#include "harvo_runtime/auto_facing.h"
#include "harvo_runtime/canvas_flicker.h"
#include "harvo_runtime/color_flicker.h"
#include "harvo_runtime/count_down_label.h"
#include "harvo_runtime/flicker.h"
#include "harvo_runtime/floating_object.h"
#include "harvo_runtime/last_pos.h"
#include "harvo_runtime/lerp_point.h"
#include "harvo_runtime/line_path.h"
#include "harvo_runtime/model_flicker.h"
#include "harvo_runtime/moving_texture.h"
#include "harvo_runtime/object_placer.h"
#include "harvo_runtime/overlap_box.h"
#include "harvo_runtime/path_follower.h"
#include "harvo_runtime/path_to_spline.h"
#include "harvo_runtime/progress_bar.h"
#include "harvo_runtime/ragdoll.h"
#include "harvo_runtime/ray_cast.h"
#include "harvo_runtime/rising_pitch.h"
#include "harvo_runtime/scale_flicker.h"
#include "harvo_runtime/shape_line.h"
#include "harvo_runtime/shiny_shader.h"
#include "harvo_runtime/shiny_shader_base.h"
#include "harvo_runtime/shiny_shell.h"
#include "harvo_runtime/string_holder.h"
#include "harvo_runtime/string_renderer.h"
#include "harvo_runtime/toast.h"
#include "harvo_runtime/vibrator.h"
#include "platform/audio/audio_clip_codec.h"
#include "platform/content/component_registry.h"
#include "platform/physics/layer_mask_codec.h"
#include "platform/render/asset_codecs.h"
#include "platform/ui/callback_list_codec.h"
#include "platform/ui/method_registry.h"

using engine::ComponentRegistry;
using engine::MethodRegistry;

namespace {

// The flicker family; the game's fever-bar flicker takes over Flicker's fields.
void RegisterFlickers() {
    // Registered before ColorFlicker, which has a type field. The strings are the spellings
    // content uses, so a new enumerator needs its own pair here before content can name it.
    ComponentRegistry::RegisterEnum<ColorFlickerType>("ColorFlickerType",
                                                      {{"Color", ColorFlickerType::Color},
                                                       {"Alpha", ColorFlickerType::Alpha},
                                                       {"Emission", ColorFlickerType::Emission}});
    // Goes ahead of the rest of the family because the Inherit calls below refer to it.
    ComponentRegistry::Register<Flicker>("Flicker")
        .Field("duration", &Flicker::duration)
        .Field("times", &Flicker::times)
        .Field("resetWhenStart", &Flicker::resetWhenStart)
        .Field("ignoreTimeScale", &Flicker::ignoreTimeScale);
    // Nine fields in all: four taken in from Flicker and the five listed here. A field added to
    // Flicker's entry needs no second listing in the subclasses.
    ComponentRegistry::Register<ColorFlicker>("ColorFlicker")
        .Inherit<Flicker>()
        .Field("mainRenderer", &ColorFlicker::mainRenderer)
        .Field("type", &ColorFlicker::type)
        .Field("toColor", &ColorFlicker::toColor)
        .Field("toAlpha", &ColorFlicker::toAlpha)
        .Field("toEmissionColor", &ColorFlicker::toEmissionColor);
    ComponentRegistry::Register<CanvasFlicker>("CanvasFlicker")
        .Inherit<Flicker>()
        .Field("mainRenderer", &CanvasFlicker::mainRenderer)
        .Field("toColor", &CanvasFlicker::toColor);
    ComponentRegistry::Register<ModelFlicker>("ModelFlicker")
        .Inherit<Flicker>()
        .Field("go", &ModelFlicker::go);
    ComponentRegistry::Register<ScaleFlicker>("ScaleFlicker")
        .Inherit<Flicker>()
        .Field("mainRenderer", &ScaleFlicker::mainRenderer)
        .Field("targetScale", &ScaleFlicker::targetScale);
    // Blink and Reset are registered for Flicker and not repeated for the subclasses;
    // ResetEmission belongs to ColorFlicker alone.
    MethodRegistry::Register<Flicker>("Blink", &Flicker::Blink);
    MethodRegistry::Register<Flicker>("Reset", &Flicker::Reset);
    MethodRegistry::Register<ColorFlicker>("ResetEmission", &ColorFlicker::ResetEmission);
}

// Motion helpers and position tracking.
void RegisterMotion() {
    // Code sets an Approacher up through its operations; content may only place one.
    ComponentRegistry::Register<Approacher>("Approacher");
    ComponentRegistry::Register<FloatingObject>("FloatingObject")
        .Field("offset", &FloatingObject::offset)
        .Field("duration", &FloatingObject::duration)
        .Field("autoStart", &FloatingObject::autoStart);
    // The key here is ignoreTimescale, while Flicker's is ignoreTimeScale, and the three axis keys
    // keep their leading underscore. Content has to use each type's own spelling.
    ComponentRegistry::Register<Vibrator>("Vibrator")
        .Field("shakeAmount", &Vibrator::shakeAmount)
        .Field("shakeInterval", &Vibrator::shakeInterval)
        .Field("repeatTimes", &Vibrator::repeatTimes)
        .Field("ignoreTimescale", &Vibrator::ignoreTimescale)
        .Field("_x", &Vibrator::_x)
        .Field("_y", &Vibrator::_y)
        .Field("_z", &Vibrator::_z);
    // Content sets the threshold alone. pos, direction and nonZeroDirection are working state:
    // Start takes pos from the object's position, so a value given in content would be
    // overwritten.
    ComponentRegistry::Register<LastPos>("LastPos").Field("treashold", &LastPos::treashold);
    ComponentRegistry::Register<AutoFacing>("AutoFacing")
        .Field("lastPos", &AutoFacing::lastPos)
        .Field("lerpSpeed", &AutoFacing::lerpSpeed);
    // Values outside 0 to 1 are accepted for both lerp fields, since Update clamps them. With ends
    // at heights 4 and 0, a lerpValue2 of 0.6 gives 4 + (0 - 4) x 0.6 = 1.6, and 1.5 counts as 1
    // and gives 0. Both ends must be set while updating is true, because Update reads their
    // positions.
    ComponentRegistry::Register<LerpPoint>("LerpPoint")
        .Field("startPos", &LerpPoint::startPos)
        .Field("endPos", &LerpPoint::endPos)
        .Field("lerpValue", &LerpPoint::lerpValue)
        .Field("lerpValue2", &LerpPoint::lerpValue2)
        .Field("updating", &LerpPoint::updating);
    // Each command is registered for a type, so FloatingObject and Vibrator can both offer a
    // Cancel.
    MethodRegistry::Register<FloatingObject>("Move", &FloatingObject::Move);
    MethodRegistry::Register<FloatingObject>("Cancel", &FloatingObject::Cancel);
    MethodRegistry::Register<Vibrator>("Shake", &Vibrator::Shake);
    MethodRegistry::Register<Vibrator>("Cancel", &Vibrator::Cancel);
}

// The screen widgets: toast, countdown label, progress bar.
void RegisterWidgets() {
    ComponentRegistry::Register<Toast>("Toast").Field("label", &Toast::label).Field("panel", &Toast::panel);
    MethodRegistry::Register<Toast>("Test", &Toast::Test);
    ComponentRegistry::Register<CountDownLabel>("CountDownLabel")
        .Field("label", &CountDownLabel::label)
        .Field("stringList", &CountDownLabel::stringList)
        .Field("UID", &CountDownLabel::UID)
        .Field("startEvent", &CountDownLabel::startEvent)
        .Field("endEvent", &CountDownLabel::endEvent);
    MethodRegistry::Register<CountDownLabel>("StartCountDown", &CountDownLabel::StartCountDown);
    // A value type rather than a component, hence RegisterStruct. It is described before
    // ProgressBar, which offers the single field data.
    ComponentRegistry::RegisterStruct<ProgressData>("ProgressData")
        .Field("_value", &ProgressData::_value)
        .Field("min", &ProgressData::min)
        .Field("max", &ProgressData::max)
        .Field("tweenRatio", &ProgressData::tweenRatio);
    ComponentRegistry::Register<ProgressBar>("ProgressBar").Field("data", &ProgressBar::data);
    MethodRegistry::Register<ProgressBar>("Init", &ProgressBar::Init);
    MethodRegistry::Register<ProgressBar>("SetProgress", &ProgressBar::SetProgress);
    MethodRegistry::Register<ProgressBar>("AnimateProgress", &ProgressBar::AnimateProgress);
}

// Paths, strings and shape lines, with the argument-free commands designers may run.
void RegisterPaths() {
    // wayPoints and passedTime are not offered as fields, so content cannot preset them; the tween
    // started by MoveAlongPath writes passedTime as it runs.
    ComponentRegistry::Register<LinePath>("LinePath")
        .Field("lineRenderer", &LinePath::lineRenderer)
        .Field("creator", &LinePath::creator);
    ComponentRegistry::Register<PathFollower>("PathFollower")
        .Field("pathCreator", &PathFollower::pathCreator)
        .Field("speed", &PathFollower::speed)
        .Field("updateRotation", &PathFollower::updateRotation)
        .Field("distanceTravelled", &PathFollower::distanceTravelled)
        .Field("endOfPath", &PathFollower::endOfPath);
    ComponentRegistry::Register<ObjectPlacer>("ObjectPlacer")
        .Field("pathCreator", &ObjectPlacer::pathCreator)
        .Field("updateChild", &ObjectPlacer::updateChild)
        .Field("distance", &ObjectPlacer::distance)
        .Field("ratio", &ObjectPlacer::ratio)
        .Field("positionOffset", &ObjectPlacer::positionOffset)
        .Field("angleOffset", &ObjectPlacer::angleOffset)
        .Field("gap", &ObjectPlacer::gap)
        .Field("count", &ObjectPlacer::count);
    ComponentRegistry::Register<PathToSpline>("PathToSpline")
        .Field("pathCreator", &PathToSpline::pathCreator)
        .Field("autoUpdate", &PathToSpline::autoUpdate);
    // sampleCount carries the range 0 to 10000, the same bounds that the sensors give resultMax
    // and castCount.
    ComponentRegistry::Register<StringRenderer>("StringRenderer")
        .Field("lineRenderer", &StringRenderer::lineRenderer)
        .Field("samplePoints", &StringRenderer::samplePoints)
        .Field("sampleCount", &StringRenderer::sampleCount, engine::FieldRange{0, 10000});
    // Registered by name with no fields: content can place a StringHolder but has nothing to set
    // on it.
    ComponentRegistry::Register<StringHolder>("StringHolder");
    ComponentRegistry::Register<ShapeLine>("ShapeLine")
        .Field("line", &ShapeLine::line)
        .Field("pointA", &ShapeLine::pointA)
        .Field("pointB", &ShapeLine::pointB);

    // These commands do not share one signature: Clear and UpdatePath take no argument, SetVisual
    // takes a bool, and MoveAlongPath returns a tween description. UpdatePath leaves everything as
    // it is while there are fewer than two way points, so run from content it has an effect only
    // after code has filled them.
    MethodRegistry::Register<LinePath>("Clear", &LinePath::Clear);
    MethodRegistry::Register<LinePath>("UpdatePath", &LinePath::UpdatePath);
    MethodRegistry::Register<LinePath>("MoveAlongPath", &LinePath::MoveAlongPath);
    MethodRegistry::Register<LinePath>("CancelMovement", &LinePath::CancelMovement);
    MethodRegistry::Register<LinePath>("SetVisual", &LinePath::SetVisual);
    MethodRegistry::Register<PathFollower>("Move", &PathFollower::Move);
    MethodRegistry::Register<PathFollower>("Stop", &PathFollower::Stop);
    MethodRegistry::Register<PathFollower>("Reset", &PathFollower::Reset);
    MethodRegistry::Register<ObjectPlacer>("SetDistance", &ObjectPlacer::SetDistance);
    MethodRegistry::Register<ObjectPlacer>("SetRatio", &ObjectPlacer::SetRatio);
    MethodRegistry::Register<ObjectPlacer>("SnapToPath", &ObjectPlacer::SnapToPath);
    MethodRegistry::Register<ObjectPlacer>("UpdateChildren", &ObjectPlacer::UpdateChildren);
    // TriggerUpdate is named through PathSceneTool, so the plain pointer has that base class's
    // type. The cast makes it a pointer to a member of PathToSpline, the type being registered;
    // this base-to-derived conversion is a standard one and the function called stays the same.
    MethodRegistry::Register<PathToSpline>(
        "TriggerUpdate", static_cast<void (PathToSpline::*)()>(&engine::PathSceneTool::TriggerUpdate));
    MethodRegistry::Register<StringRenderer>("ShowString", &StringRenderer::ShowString);
    MethodRegistry::Register<StringRenderer>("HideString", &StringRenderer::HideString);
    MethodRegistry::Register<StringRenderer>("SetAlpha", &StringRenderer::SetAlpha);
}

// Sound.
void RegisterSound() {
    ComponentRegistry::Register<Audio>("Audio");
    // The key increasement repeats the member's spelling, and content has to match it.
    ComponentRegistry::Register<RisingPitch>("RisingPitch")
        .Field("pitchRange", &RisingPitch::pitchRange)
        .Field("increasement", &RisingPitch::increasement)
        .Field("resetDelay", &RisingPitch::resetDelay);
    ComponentRegistry::Register<AudioNode>("AudioNode").Field("audioClip", &AudioNode::audioClip);
    MethodRegistry::Register<AudioNode>("Play", &AudioNode::Play);
    MethodRegistry::Register<RisingPitch>("ResetPitch", &RisingPitch::ResetPitch);
}

// The physics queries on demand.
void RegisterSensors() {
    // The box lists no size among its fields, whereas OverlapSphere below has a radius.
    ComponentRegistry::Register<OverlapBox>("OverlapBox")
        .Field("resultMax", &OverlapBox::resultMax, engine::FieldRange{0, 10000})
        .Field("layerMask", &OverlapBox::layerMask);
    ComponentRegistry::Register<OverlapSphere>("OverlapSphere")
        .Field("resultMax", &OverlapSphere::resultMax, engine::FieldRange{0, 10000})
        .Field("radius", &OverlapSphere::radius)
        .Field("layerMask", &OverlapSphere::layerMask);
    ComponentRegistry::Register<RayCast>("RayCast")
        .Field("layerMask", &RayCast::layerMask)
        .Field("castCount", &RayCast::castCount, engine::FieldRange{0, 10000})
        .Field("maxDistance", &RayCast::maxDistance);
}

// The shader effects.
void RegisterShaderEffects() {
    // Has to precede ShinyShader and ShinyShell, which both inherit its five fields.
    ComponentRegistry::Register<ShinyShaderBase>("ShinyShaderBase")
        .Field("timeScale", &ShinyShaderBase::timeScale)
        .Field("advance", &ShinyShaderBase::advance)
        .Field("shinyDuration", &ShinyShaderBase::shinyDuration)
        .Field("blinkDuration", &ShinyShaderBase::blinkDuration)
        .Field("contrastDelay", &ShinyShaderBase::contrastDelay);
    // Adds no field of its own; what content sets on it are the inherited five.
    ComponentRegistry::Register<ShinyShader>("ShinyShader").Inherit<ShinyShaderBase>();
    // Its duration is a separate field from the inherited shinyDuration and blinkDuration, which
    // makes ten fields in all.
    ComponentRegistry::Register<ShinyShell>("ShinyShell")
        .Inherit<ShinyShaderBase>()
        .Field("offsetStart", &ShinyShell::offsetStart)
        .Field("offsetEnd", &ShinyShell::offsetEnd)
        .Field("duration", &ShinyShell::duration)
        .Field("autoShine", &ShinyShell::autoShine)
        .Field("shineDelay", &ShinyShell::shineDelay);
    ComponentRegistry::Register<MovingTexture>("MovingTexture")
        .Field("mainRenderer", &MovingTexture::mainRenderer)
        .Field("textureName", &MovingTexture::textureName)
        .Field("offset", &MovingTexture::offset);
    // Hide is registered once, for the base. Shine appears twice because ShinyShader and
    // ShinyShell each have their own method of that name.
    MethodRegistry::Register<ShinyShaderBase>("Hide", &ShinyShaderBase::Hide);
    MethodRegistry::Register<ShinyShader>("Shine", &ShinyShader::Shine);
    MethodRegistry::Register<ShinyShader>("Blink", &ShinyShader::Blink);
    MethodRegistry::Register<ShinyShader>("ShinyAndBlink", &ShinyShader::ShinyAndBlink);
    MethodRegistry::Register<ShinyShell>("Shine", &ShinyShell::Shine);
}

// The ragdoll: the body lists its parts and hands itself to each when it starts.
void RegisterRagdoll() {
    // The list on the body is the one link content draws; a part has no field pointing back to its
    // body.
    ComponentRegistry::Register<RagdollBody>("RagdollBody").Field("components", &RagdollBody::components);
    ComponentRegistry::Register<RagdollComponent>("RagdollComponent");
}

}  // namespace

// A repeated call costs no more than the flag test, so a layer above can call this first without
// knowing whether another has already done so.
void RegisterHarvoRuntimeComponents() {
    // A local static keeps its value between calls, and its constant initial value does not depend
    // on the start-up order of other files.
    static bool registered = false;
    if (registered) return;
    // Set before the work starts, so a call that came back here from within a registration would
    // return at once instead of registering the types twice.
    registered = true;
    // The core types go in first, so they are already known when the entries of this library are
    // made.
    RegisterCoreComponents();
    // In these groups Inherit refers to a base registered in the same group, so it puts no order
    // between the groups. A type that inherits from another group's type would need that group to
    // run earlier.
    RegisterFlickers();
    RegisterMotion();
    RegisterWidgets();
    RegisterPaths();
    RegisterSound();
    RegisterSensors();
    RegisterShaderEffects();
    RegisterRagdoll();
}
