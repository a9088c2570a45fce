/*
 * Makes the engine's built-in component types, with the enums and plain structs their fields use,
 * known to ComponentRegistry under the names content files spell. RegisterEngineComponents is the
 * only way in: on its first call it runs the per-area functions below and the detail:: functions
 * for the remaining areas, and later calls return at once. Each area function is a table of name
 * and member pairs, and what it adds lives in the registry, so nothing has to be kept here. Two
 * templates add the fields that all renderers or graphics have in common, and the procedural
 * images copy Image's list, so Image has to be registered ahead of them.
 */
#include "platform/content/engine_components.h"

#include "platform/camera/camera.h"
#include "platform/content/asset_codecs.h"
#include "platform/content/component_registry.h"
#include "platform/particles/particle_system.h"
#include "platform/particles/particle_system_renderer.h"
#include "platform/particles/random_value_codec.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/trails/line_renderer.h"
#include "platform/trails/trail_renderer.h"
#include "platform/tween/ease.h"
#include "platform/ui/basic_procedural_image.h"
#include "platform/ui/button.h"
#include "platform/ui/callback_list_codec.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/procedural_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event_system.h"
#include "platform/vcam/camera_brain.h"
#include "platform/vcam/impulse_source.h"
#include "platform/vcam/virtual_camera.h"

namespace engine {

namespace {

// The fields every renderer shares (Renderer is no content type of its own).
template <class R>
FieldRegistration<R>& RendererFields(FieldRegistration<R>&& registration) {
    // Inherit<Renderer>() could not do this, because it throws for a base that has no registration
    // of its own. Naming the members through R lets Field accept them as base class members and
    // store their offsets within R, which is why the list is built again for each renderer. The
    // returned reference is to the caller's temporary registration, which dies at the end of the
    // full statement: chain further fields in that same statement and never store the result in a
    // reference.
    return registration.Field("sharedMaterials", &R::sharedMaterials)
        .Field("shadowCasting", &R::shadowCasting)
        .Field("receiveShadows", &R::receiveShadows)
        .Field("sortingOrder", &R::sortingOrder);
}

// The fields every UI graphic shares.
template <class G>
FieldRegistration<G>& GraphicFields(FieldRegistration<G>&& registration) {
    // The caller's temporary is handed back as in RendererFields, so the chain must end within the
    // statement. Use this for graphics registered from scratch. A type that calls Inherit<Image>()
    // already receives color and raycastTarget with Image's list, and adding them a second time
    // would throw because the names are taken.
    return registration.Field("color", &G::color).Field("raycastTarget", &G::raycastTarget);
}

// The quoted names are the content format and the member pointers are the C++ side. A member can
// be renamed freely while its string stays, but changing a string makes content that still uses
// the old one refused as an unknown name. The same holds for every table in this file.
void RegisterCamera() {
    ComponentRegistry::Register<Camera>("Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane);
}

void RegisterRenderers() {
    // Each pair is kept as the name and the enumerator cast to int64_t. Content holds only the
    // name, so enumerators may be renumbered without touching content files, while a newly added
    // one cannot be used by content until it is listed here. This one registration also covers the
    // particle, trail and line renderers, which get shadowCasting through RendererFields in later
    // functions.
    ComponentRegistry::RegisterEnum<ShadowCasting>("ShadowCasting",
                                                   {{"Off", ShadowCasting::Off},
                                                    {"On", ShadowCasting::On},
                                                    {"TwoSided", ShadowCasting::TwoSided},
                                                    {"ShadowsOnly", ShadowCasting::ShadowsOnly}});
    ComponentRegistry::Register<MeshFilter>("MeshFilter").Field("sharedMesh", &MeshFilter::sharedMesh);
    // The result can be dropped because a FieldRegistration only points at the field list inside
    // the registry, and the four shared fields are already in it. MeshRenderer has no serialized
    // fields beyond those.
    RendererFields(ComponentRegistry::Register<MeshRenderer>("MeshRenderer"));
    // RendererFields has to wrap the Register call, since it takes the temporary registration as
    // an rvalue. The five fields chained after it join the four shared ones, giving SpriteRenderer
    // nine in total.
    RendererFields(ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer"))
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("size", &SpriteRenderer::size);
}

// A particle system is serialized as nested structs rather than one flat list: a value such as
// startSpeed is written inside the "main" object of the component's fields. Each struct therefore
// needs its own registration beside that of the component.
void RegisterParticles() {
    ComponentRegistry::RegisterEnum<SimulationSpace>(
        "SimulationSpace", {{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}});
    ComponentRegistry::RegisterEnum<ParticleShapeType>("ParticleShapeType",
                                                       {{"Cone", ParticleShapeType::Cone},
                                                        {"Sphere", ParticleShapeType::Sphere},
                                                        {"Box", ParticleShapeType::Box}});
    using M = ParticleRenderMode;
    ComponentRegistry::RegisterEnum<ParticleRenderMode>("ParticleRenderMode",
                                                        {{"Billboard", M::Billboard},
                                                         {"Stretch", M::Stretch},
                                                         {"HorizontalBillboard", M::HorizontalBillboard},
                                                         {"VerticalBillboard", M::VerticalBillboard},
                                                         {"Mesh", M::Mesh}});
    using Main = ParticleMainSettings;
    // Field instantiates FieldCodec for the member's type right here, so a member of a new type
    // compiles only if a codec that accepts it is visible through this file's includes. Cloning
    // copies exactly the registered fields, so a setting added to the struct but not to this table
    // would neither load nor carry over to a clone.
    ComponentRegistry::RegisterStruct<Main>("ParticleMainSettings")
        .Field("duration", &Main::duration)
        .Field("looping", &Main::looping)
        .Field("startLifetime", &Main::startLifetime)
        .Field("startSpeed", &Main::startSpeed)
        .Field("startSize", &Main::startSize)
        .Field("startRotation", &Main::startRotation)
        .Field("rotationSpeed", &Main::rotationSpeed)
        .Field("startColor", &Main::startColor)
        .Field("gravityModifier", &Main::gravityModifier)
        .Field("simulationSpace", &Main::simulationSpace)
        .Field("simulationSpeed", &Main::simulationSpeed)
        .Field("useUnscaledTime", &Main::useUnscaledTime)
        .Field("maxParticles", &Main::maxParticles)
        .Field("playOnAwake", &Main::playOnAwake)
        .Field("useAutoRandomSeed", &Main::useAutoRandomSeed)
        .Field("randomSeed", &Main::randomSeed);
    ComponentRegistry::RegisterStruct<ParticleBurst>("ParticleBurst")
        .Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count)
        .Field("cycles", &ParticleBurst::cycles)
        .Field("interval", &ParticleBurst::interval)
        .Field("probability", &ParticleBurst::probability);
    ComponentRegistry::RegisterStruct<ParticleEmission>("ParticleEmission")
        .Field("enabled", &ParticleEmission::enabled)
        .Field("rateOverTime", &ParticleEmission::rateOverTime)
        .Field("bursts", &ParticleEmission::bursts);
    ComponentRegistry::RegisterStruct<ParticleShape>("ParticleShape")
        .Field("enabled", &ParticleShape::enabled)
        .Field("type", &ParticleShape::type)
        .Field("angle", &ParticleShape::angle)
        .Field("radius", &ParticleShape::radius)
        .Field("radiusThickness", &ParticleShape::radiusThickness)
        .Field("boxSize", &ParticleShape::boxSize)
        .Field("position", &ParticleShape::position)
        .Field("rotation", &ParticleShape::rotation);
    // Only the three settings structs are listed. Any other state the component holds is left as
    // its constructor made it, both when content creates the component and when it is cloned.
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem")
        .Field("main", &ParticleSystem::main)
        .Field("emission", &ParticleSystem::emission)
        .Field("shape", &ParticleSystem::shape);
    RendererFields(ComponentRegistry::Register<ParticleSystemRenderer>("ParticleSystemRenderer"))
        .Field("renderMode", &ParticleSystemRenderer::renderMode)
        .Field("lengthScale", &ParticleSystemRenderer::lengthScale)
        .Field("velocityScale", &ParticleSystemRenderer::velocityScale)
        .Field("mesh", &ParticleSystemRenderer::mesh);
}

// LineStyle is registered once and both renderers below expose a "style" field, so widths and
// colors are written inside that object and not beside "time" or "loop".
void RegisterLines() {
    ComponentRegistry::RegisterStruct<LineStyle>("LineStyle")
        .Field("startWidth", &LineStyle::startWidth)
        .Field("endWidth", &LineStyle::endWidth)
        .Field("startColor", &LineStyle::startColor)
        .Field("endColor", &LineStyle::endColor);
    RendererFields(ComponentRegistry::Register<TrailRenderer>("TrailRenderer"))
        .Field("time", &TrailRenderer::time)
        .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .Field("style", &TrailRenderer::style)
        .Field("emitting", &TrailRenderer::emitting);
    RendererFields(ComponentRegistry::Register<LineRenderer>("LineRenderer"))
        .Field("positions", &LineRenderer::positions)
        .Field("style", &LineRenderer::style)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop);
}

// Order matters inside this function. Inherit looks up the base's field list at the moment it runs
// and throws InvalidOperationError when there is none, so Image must come before ProceduralImage
// and BasicProceduralImage. Moving either of them above Image would make start-up registration
// fail.
void RegisterUi() {
    ComponentRegistry::Register<Canvas>("Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortOrder", &Canvas::sortOrder);
    ComponentRegistry::Register<RectTransform>("RectTransform")
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax);

    ComponentRegistry::RegisterEnum<ImageType>(
        "ImageType", {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
    ComponentRegistry::RegisterEnum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                                               {"Vertical", FillMethod::Vertical},
                                                               {"Radial360", FillMethod::Radial360}});
    ComponentRegistry::RegisterEnum<FillOrigin>("FillOrigin", {{"Bottom", FillOrigin::Bottom},
                                                               {"Right", FillOrigin::Right},
                                                               {"Top", FillOrigin::Top},
                                                               {"Left", FillOrigin::Left}});
    // The list ends up with nine fields: two from GraphicFields, six members and fillAmount. The
    // last is a Property because it sits behind a getter and a setter: loading starts from the
    // getter's value and passes the result to SetFillAmount, and cloning goes through the setter
    // as well, so neither path writes the stored number directly. Add new Image fields to this
    // statement, since the procedural images copy the list as it stands when they are registered.
    GraphicFields(ComponentRegistry::Register<Image>("Image"))
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect)
        .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount);

    using S = ProceduralShape;
    ComponentRegistry::RegisterEnum<ProceduralShape>("ProceduralShape", {{"None", S::None},
                                                                         {"Circle", S::Circle},
                                                                         {"Triangle", S::Triangle},
                                                                         {"Rectangle", S::Rectangle},
                                                                         {"Pentagon", S::Pentagon},
                                                                         {"Hexagon", S::Hexagon},
                                                                         {"StarPolygon", S::StarPolygon}});
    // Each shape other than None has its own parameter struct. Registration does not tie them to
    // the selected shape: ProceduralImage lists all six as ordinary fields, so the values for a
    // hexagon are loaded and cloned even while "shape" says Circle.
    ComponentRegistry::RegisterStruct<CircleShape>("CircleShape")
        .Field("fitRect", &CircleShape::fitRect)
        .Field("radius", &CircleShape::radius);
    ComponentRegistry::RegisterStruct<TriangleShape>("TriangleShape")
        .Field("cornerRadii", &TriangleShape::cornerRadii);
    ComponentRegistry::RegisterStruct<RectangleShape>("RectangleShape")
        .Field("cornerRadii", &RectangleShape::cornerRadii);
    ComponentRegistry::RegisterStruct<PentagonShape>("PentagonShape")
        .Field("cornerRadii", &PentagonShape::cornerRadii)
        .Field("tipSize", &PentagonShape::tipSize)
        .Field("tipRadius", &PentagonShape::tipRadius);
    ComponentRegistry::RegisterStruct<HexagonShape>("HexagonShape")
        .Field("cornerRadii", &HexagonShape::cornerRadii)
        .Field("tipSizes", &HexagonShape::tipSizes)
        .Field("tipRadii", &HexagonShape::tipRadii);
    ComponentRegistry::RegisterStruct<StarPolygonShape>("StarPolygonShape")
        .Field("sideCount", &StarPolygonShape::sideCount)
        .Field("inset", &StarPolygonShape::inset)
        .Field("cornerRadius", &StarPolygonShape::cornerRadius)
        .Field("offset", &StarPolygonShape::offset);
    // The key types are nested in Gradient, but their registered names are flat strings and must
    // be unique in the registry. Colors and alphas are separate lists with their own times, so the
    // two may differ in length and spacing.
    ComponentRegistry::RegisterStruct<Gradient::ColorKey>("GradientColorKey")
        .Field("color", &Gradient::ColorKey::color)
        .Field("time", &Gradient::ColorKey::time);
    ComponentRegistry::RegisterStruct<Gradient::AlphaKey>("GradientAlphaKey")
        .Field("alpha", &Gradient::AlphaKey::alpha)
        .Field("time", &Gradient::AlphaKey::time);
    ComponentRegistry::RegisterStruct<Gradient>("Gradient")
        .Field("colorKeys", &Gradient::colorKeys)
        .Field("alphaKeys", &Gradient::alphaKeys);
    using G = GradientDirection;
    ComponentRegistry::RegisterEnum<GradientDirection>(
        "GradientDirection",
        {{"Horizontal", G::Horizontal}, {"Vertical", G::Vertical}, {"Radial", G::Radial}});
    ComponentRegistry::RegisterStruct<GradientEffect>("GradientEffect")
        .Field("enabled", &GradientEffect::enabled)
        .Field("direction", &GradientEffect::direction)
        .Field("gradient", &GradientEffect::gradient);
    // Inherit copies Image's nine entries, wrapping each so that a ProceduralImage pointer is
    // first converted to an Image pointer, and fillAmount keeps going through its setter. With the
    // thirteen fields added here the type has 22. New names must differ from the inherited ones:
    // the outline of the figure is "shape" because "type" is already taken by Image, and a
    // repeated name throws.
    ComponentRegistry::Register<ProceduralImage>("ProceduralImage")
        .Inherit<Image>()
        .Field("shape", &ProceduralImage::shape)
        .Field("strokeWidth", &ProceduralImage::strokeWidth)
        .Field("falloff", &ProceduralImage::falloff)
        .Field("outlineWidth", &ProceduralImage::outlineWidth)
        .Field("outlineColor", &ProceduralImage::outlineColor)
        .Field("shapeRotation", &ProceduralImage::shapeRotation)
        .Field("circle", &ProceduralImage::circle)
        .Field("triangle", &ProceduralImage::triangle)
        .Field("rectangle", &ProceduralImage::rectangle)
        .Field("pentagon", &ProceduralImage::pentagon)
        .Field("hexagon", &ProceduralImage::hexagon)
        .Field("starPolygon", &ProceduralImage::starPolygon)
        .Field("gradientEffect", &ProceduralImage::gradientEffect);
    // This type takes its base fields from Image, not from ProceduralImage, so the six names from
    // shape to shapeRotation have to be listed again and a change to one table does not reach the
    // other. Its shape parameters are plain fields of the component instead of one struct per
    // shape. Nine inherited and ten own fields make 19.
    ComponentRegistry::Register<BasicProceduralImage>("BasicProceduralImage")
        .Inherit<Image>()
        .Field("shape", &BasicProceduralImage::shape)
        .Field("strokeWidth", &BasicProceduralImage::strokeWidth)
        .Field("falloff", &BasicProceduralImage::falloff)
        .Field("outlineWidth", &BasicProceduralImage::outlineWidth)
        .Field("outlineColor", &BasicProceduralImage::outlineColor)
        .Field("shapeRotation", &BasicProceduralImage::shapeRotation)
        .Field("radius", &BasicProceduralImage::radius)
        .Field("inset", &BasicProceduralImage::inset)
        .Field("sideCount", &BasicProceduralImage::sideCount)
        .Field("cornerRadius", &BasicProceduralImage::cornerRadius);

    using A = TextAlignment;
    ComponentRegistry::RegisterEnum<TextAlignment>("TextAlignment", {{"UpperLeft", A::UpperLeft},
                                                                     {"UpperCenter", A::UpperCenter},
                                                                     {"UpperRight", A::UpperRight},
                                                                     {"MiddleLeft", A::MiddleLeft},
                                                                     {"MiddleCenter", A::MiddleCenter},
                                                                     {"MiddleRight", A::MiddleRight},
                                                                     {"LowerLeft", A::LowerLeft},
                                                                     {"LowerCenter", A::LowerCenter},
                                                                     {"LowerRight", A::LowerRight}});
    // Content picks one name per field, so bold and italic together needs the separate entry
    // BoldItalic.
    ComponentRegistry::RegisterEnum<FontStyle>("FontStyle", {{"Normal", FontStyle::Normal},
                                                             {"Bold", FontStyle::Bold},
                                                             {"Italic", FontStyle::Italic},
                                                             {"BoldItalic", FontStyle::BoldItalic}});
    GraphicFields(ComponentRegistry::Register<Text>("Text"))
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("fontStyle", &Text::fontStyle)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("outlineWidth", &Text::outlineWidth)
        .Field("outlineColor", &Text::outlineColor);

    ComponentRegistry::Register<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick);
    // A registration without fields still has an effect: it makes the name known and stores how to
    // add the component, so content can place a UiEventSystem although there is nothing to set on
    // it.
    ComponentRegistry::Register<UiEventSystem>("UiEventSystem");
}

void RegisterCameraSystem() {
    // The table holds 32 names: Linear, Shake, and the In, Out and InOut forms of ten curves. An
    // ease added to the enum needs a line here before content can name it.
    ComponentRegistry::RegisterEnum<Ease>("Ease", {{"Linear", Ease::Linear},
                                                   {"InQuad", Ease::InQuad},
                                                   {"OutQuad", Ease::OutQuad},
                                                   {"InOutQuad", Ease::InOutQuad},
                                                   {"InCubic", Ease::InCubic},
                                                   {"OutCubic", Ease::OutCubic},
                                                   {"InOutCubic", Ease::InOutCubic},
                                                   {"InQuart", Ease::InQuart},
                                                   {"OutQuart", Ease::OutQuart},
                                                   {"InOutQuart", Ease::InOutQuart},
                                                   {"InQuint", Ease::InQuint},
                                                   {"OutQuint", Ease::OutQuint},
                                                   {"InOutQuint", Ease::InOutQuint},
                                                   {"InSine", Ease::InSine},
                                                   {"OutSine", Ease::OutSine},
                                                   {"InOutSine", Ease::InOutSine},
                                                   {"InExpo", Ease::InExpo},
                                                   {"OutExpo", Ease::OutExpo},
                                                   {"InOutExpo", Ease::InOutExpo},
                                                   {"InCirc", Ease::InCirc},
                                                   {"OutCirc", Ease::OutCirc},
                                                   {"InOutCirc", Ease::InOutCirc},
                                                   {"InBounce", Ease::InBounce},
                                                   {"OutBounce", Ease::OutBounce},
                                                   {"InOutBounce", Ease::InOutBounce},
                                                   {"InBack", Ease::InBack},
                                                   {"OutBack", Ease::OutBack},
                                                   {"InOutBack", Ease::InOutBack},
                                                   {"InElastic", Ease::InElastic},
                                                   {"OutElastic", Ease::OutElastic},
                                                   {"InOutElastic", Ease::InOutElastic},
                                                   {"Shake", Ease::Shake}});
    // Lens repeats the three names Camera registers, but the two tables are independent, so a lens
    // setting added to one has to be added to the other by hand if content should reach both.
    ComponentRegistry::RegisterStruct<Lens>("Lens")
        .Field("fieldOfView", &Lens::fieldOfView)
        .Field("nearClipPlane", &Lens::nearClipPlane)
        .Field("farClipPlane", &Lens::farClipPlane);
    ComponentRegistry::RegisterStruct<FramingBody>("FramingBody")
        .Field("cameraDistance", &FramingBody::cameraDistance)
        .Field("followOffset", &FramingBody::followOffset);
    ComponentRegistry::Register<VirtualCamera>("VirtualCamera")
        .Field("priority", &VirtualCamera::priority)
        .Field("lens", &VirtualCamera::lens)
        .Field("follow", &VirtualCamera::follow)
        .Field("lookAt", &VirtualCamera::lookAt)
        .Field("body", &VirtualCamera::body);
    ComponentRegistry::Register<CameraBrain>("CameraBrain")
        .Field("defaultBlend", &CameraBrain::defaultBlend)
        .Field("blendEase", &CameraBrain::blendEase)
        .Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale)
        .Field("writeTransform", &CameraBrain::writeTransform)
        .Field("listenToImpulses", &CameraBrain::listenToImpulses)
        .Field("impulseGain", &CameraBrain::impulseGain);
    ComponentRegistry::Register<ImpulseSource>("ImpulseSource")
        .Field("defaultVelocity", &ImpulseSource::defaultVelocity)
        .Field("amplitude", &ImpulseSource::amplitude)
        .Field("duration", &ImpulseSource::duration)
        .Field("frequency", &ImpulseSource::frequency);
}

}  // namespace

// Call this before loading any content that names an engine component, since a type that is not
// registered yet is refused as unknown. Repeated calls are cheap, so each host or test fixture can
// make its own. The guard is a plain bool without locking, which means calls must not run at the
// same time on several threads.
void RegisterEngineComponents() {
    static bool registered = false;
    // Without this return a second call would register every name again, and registering again
    // starts a field list afresh. It also means that a test which re-registers an engine type with
    // other fields does not get the engine's list back by calling this function.
    if (registered) return;
    registered = true;
    // Among the functions defined in this file the only dependence on an earlier registration is
    // Inherit<Image>, and that is settled within RegisterUi. If a new type inherits from one
    // registered in another group, its group has to be called after that one.
    detail::RegisterPhysicsComponents();
    detail::RegisterShapeComponents();
    RegisterCamera();
    RegisterRenderers();
    RegisterParticles();
    RegisterLines();
    RegisterUi();
    RegisterCameraSystem();
    detail::RegisterPostComponents();
    detail::RegisterAudioComponents();
    detail::RegisterPoolComponents();
    detail::RegisterPathComponents();
    detail::RegisterMeshComponents();
}

}  // namespace engine
