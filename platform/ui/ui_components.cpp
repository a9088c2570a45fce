/*
 * Declares to the component registry which UI types content can name and which of their fields it
 * can set. RegisterUiComponents does this in one pass, with two templates supplying the field
 * lists that several types share. Enums and structs are registered ahead of the types whose fields
 * use them, and Image ahead of the procedural images that inherit its fields. Keep that order when
 * adding a type.
 */
#include "platform/ui/ui_components.h"

#include "platform/content/component_registry.h"
#include "platform/ui/basic_procedural_image.h"
#include "platform/ui/button.h"
#include "platform/ui/callback_list_codec.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/procedural_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/safe_area.h"
#include "platform/ui/text.h"
#include "platform/ui/text_mesh.h"
#include "platform/ui/ui_event_system.h"

namespace engine {

namespace {

// The fields every UI graphic shares.
template <class G>
FieldRegistration<G>& GraphicFields(FieldRegistration<G>&& registration) {
    // The argument is a temporary that lives until the end of the caller's statement, so chain
    // further Field calls onto the result but do not store the reference.
    return registration.Field("color", &G::color).Field("raycastTarget", &G::raycastTarget);
}

// The fields both procedural images take: the image's own, then those of their shared base.
template <class P>
FieldRegistration<P>& ProceduralFields(FieldRegistration<P>&& registration) {
    // The colour and raycast fields arrive through Image's own registration, which is why
    // GraphicFields is not applied here as well. The word template is required because the type of
    // registration depends on P.
    return registration.template Inherit<Image>()
        .Field("shape", &P::shape)
        .Field("strokeWidth", &P::strokeWidth)
        .Field("falloff", &P::falloff)
        .Field("outlineWidth", &P::outlineWidth)
        .Field("outlineColor", &P::outlineColor)
        .Field("shapeRotation", &P::shapeRotation);
}

}  // namespace

// The quoted names are what content uses and are independent of the C++ identifiers: renaming a
// member leaves content working, while changing a string breaks content that mentions it. A new
// public field stays out of content's reach until it gets an entry here.
void RegisterUiComponents() {
    ComponentRegistry::Register<Canvas>("Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortOrder", &Canvas::sortOrder);
    // anchoredPosition has no entry because it is not stored: it is worked out from the
    // transform's local position and the anchors.
    ComponentRegistry::Register<RectTransform>("RectTransform")
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax);
    // There are no fields to set, as the remembered screen and area are private state that Fit
    // maintains.
    ComponentRegistry::Register<SafeArea>("SafeArea");

    ComponentRegistry::RegisterEnum<ImageType>(
        "ImageType", {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
    ComponentRegistry::RegisterEnum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                                               {"Vertical", FillMethod::Vertical},
                                                               {"Radial360", FillMethod::Radial360}});
    ComponentRegistry::RegisterEnum<FillOrigin>("FillOrigin", {{"Bottom", FillOrigin::Bottom},
                                                               {"Right", FillOrigin::Right},
                                                               {"Top", FillOrigin::Top},
                                                               {"Left", FillOrigin::Left}});
    // fillAmount is a property rather than a field because the stored value is private and has to
    // go through SetFillAmount, which keeps it within 0..1. A fill of 1.4 in content therefore
    // reads back as 1.
    GraphicFields(ComponentRegistry::Register<Image>("Image"))
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect)
        .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount);

    using S = ProceduralShape;
    // A new shape needs a row here and a decision in each ProceduralImage accessor that chooses by
    // shape.
    ComponentRegistry::RegisterEnum<ProceduralShape>("ProceduralShape", {{"None", S::None},
                                                                         {"Circle", S::Circle},
                                                                         {"Triangle", S::Triangle},
                                                                         {"Rectangle", S::Rectangle},
                                                                         {"Pentagon", S::Pentagon},
                                                                         {"Hexagon", S::Hexagon},
                                                                         {"StarPolygon", S::StarPolygon}});
    // radius matters only while fitRect is false; with it true, a 200 by 80 rectangle gives a
    // radius of 40 whatever radius says.
    ComponentRegistry::RegisterStruct<CircleShape>("CircleShape")
        .Field("fitRect", &CircleShape::fitRect)
        .Field("radius", &CircleShape::radius);
    // Three values, in the order bottom-left, top, bottom-right, unlike the four-corner order of
    // the shapes below.
    ComponentRegistry::RegisterStruct<TriangleShape>("TriangleShape")
        .Field("cornerRadii", &TriangleShape::cornerRadii);
    ComponentRegistry::RegisterStruct<RectangleShape>("RectangleShape")
        .Field("cornerRadii", &RectangleShape::cornerRadii);
    // The tip takes its height from the rectangle: at 100 high with a tipSize of 20, the body is
    // left with 80.
    ComponentRegistry::RegisterStruct<PentagonShape>("PentagonShape")
        .Field("cornerRadii", &PentagonShape::cornerRadii)
        .Field("tipSize", &PentagonShape::tipSize)
        .Field("tipRadius", &PentagonShape::tipRadius);
    // Content can give the left (x) and right (y) tips different values, whereas SetTipSize and
    // SetTipRadius make both equal.
    ComponentRegistry::RegisterStruct<HexagonShape>("HexagonShape")
        .Field("cornerRadii", &HexagonShape::cornerRadii)
        .Field("tipSizes", &HexagonShape::tipSizes)
        .Field("tipRadii", &HexagonShape::tipRadii);
    // sideCount is a float that is rounded when drawn, so 4.6 shows five points and anything below
    // 3 shows three.
    ComponentRegistry::RegisterStruct<StarPolygonShape>("StarPolygonShape")
        .Field("sideCount", &StarPolygonShape::sideCount)
        .Field("inset", &StarPolygonShape::inset)
        .Field("cornerRadius", &StarPolygonShape::cornerRadius)
        .Field("offset", &StarPolygonShape::offset);
    // The key types are nested in Gradient, but their registered names are flat. Both come before
    // Gradient, whose lists hold them.
    ComponentRegistry::RegisterStruct<Gradient::ColorKey>("GradientColorKey")
        .Field("color", &Gradient::ColorKey::color)
        .Field("time", &Gradient::ColorKey::time);
    // Alpha keys carry their own times, so opacity can change at other points of the ramp than
    // colour does.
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
    // enabled starts out false, so a gradient has no effect until that is switched on too.
    ComponentRegistry::RegisterStruct<GradientEffect>("GradientEffect")
        .Field("enabled", &GradientEffect::enabled)
        .Field("direction", &GradientEffect::direction)
        .Field("gradient", &GradientEffect::gradient);
    // Every shape's record is registered whatever the current shape is, so content can prepare
    // several and game code can switch between them by changing shape alone.
    ProceduralFields(ComponentRegistry::Register<ProceduralImage>("ProceduralImage"))
        .Field("circle", &ProceduralImage::circle)
        .Field("triangle", &ProceduralImage::triangle)
        .Field("rectangle", &ProceduralImage::rectangle)
        .Field("pentagon", &ProceduralImage::pentagon)
        .Field("hexagon", &ProceduralImage::hexagon)
        .Field("starPolygon", &ProceduralImage::starPolygon)
        .Field("gradientEffect", &ProceduralImage::gradientEffect);
    // The settings here are single values on the component itself, where ProceduralImage nests
    // them in a record per shape; the two therefore need different content for the same look.
    ProceduralFields(ComponentRegistry::Register<BasicProceduralImage>("BasicProceduralImage"))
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
    // The field holds one value, so bold and italic together need a name of their own.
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
    ComponentRegistry::Register<TextMesh>("TextMesh")
        .Field("text", &TextMesh::text)
        .Field("color", &TextMesh::color)
        .Field("font", &TextMesh::font)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("outlineWidth", &TextMesh::outlineWidth)
        .Field("outlineColor", &TextMesh::outlineColor);

    // onClick holds the authored click list, whose entries name a target object and a method to
    // call on it.
    ComponentRegistry::Register<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick);
    ComponentRegistry::Register<UiEventSystem>("UiEventSystem");
}

}  // namespace engine
