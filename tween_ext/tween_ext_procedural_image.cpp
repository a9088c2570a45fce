/*
 * Starts tweens that animate the colour, fill, outline and shape settings of procedural UI images.
 * A typical call checks the image, reads the present value as the start, and registers a callback
 * that writes each new value through a weak reference, so updates after the image is gone do
 * nothing. Colour and fill go through engine::Tweens with an explicit duration, while the rest go
 * through TweenExt::Tween and take its duration. Most range forms build the end-value tween first
 * and then replace its start. Shape and gradient settings sit in records, which are copied at the
 * call and written back whole.
 */
#include "tween_ext/tween_ext_procedural_image.h"

#include <functional>

#include "core/tween_ext.h"
#include "harvo_runtime/game_util.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object.h"
#include "platform/tween/tweens.h"
#include "platform/ui/basic_procedural_image.h"
#include "platform/ui/procedural_image.h"
#include "platform/ui/procedural_image_base.h"
#include "tween_ext/tween_ext_forms.h"

using engine::BasicProceduralImage;
using engine::ProceduralImage;
using engine::ProceduralShape;
using engine::TweenDescr;

namespace {

// Binds the family name, so a missing image passed to TweenFill is reported as
// TweenExtProceduralImage.TweenFill. It throws before a tween is created.
template <class Img>
Img& Need(Img* image, const char* operation) {
    return tween_forms::Need(image, "TweenExtProceduralImage", operation);
}

// The image is passed in on each call, so a writer has no need to capture a pointer or reference
// that could outlive it.
template <class Img>
using Write = std::function<void(Img&, float)>;

/// A 0.5 s float tween from `from` to `to` writing each value with `write`.
template <class Img>
TweenDescr FloatTween(Img& image, float from, float to, Write<Img> write) {
    // The callback runs long after this function has returned, so it keeps this weak handle
    // instead of the image reference.
    const engine::Ref<Img> held(&image);
    return TweenExt::Tween(&image, from, to).setOnUpdate([held, write](float value) {
        if (Img* target = held.Get()) write(*target, value);
    });
}

/// The range form of a float member: the end-value form toward range.y, started at range.x.
TweenDescr Ranged(TweenDescr descr, glm::vec2 range) {
    // Corner and tip tweens return an empty descriptor when the current shape has no such setting.
    // It is passed on untouched, as there is no tween whose start could be set.
    if (!descr) return descr;
    // For a stroke now at 3 and a range of (10, 20), the tween arrives as 3 to 20 and leaves as 10
    // to 20.
    return descr.setFrom(range.x);
}

// Animates all four channels and writes the whole colour on each update, so a colour set elsewhere
// during the tween is replaced at the next one.
template <class Img>
TweenDescr ImageColor(Img& image, glm::vec4 to) {
    const engine::Ref<Img> held(&image);
    return engine::Tweens::Color(&image.gameObject(), image.color, to, tween_forms::kValueTweenSeconds)
        .setOnUpdateColor([held](glm::vec4 color) {
            if (Img* i = held.Get()) i->color = color;
        });
}

/// A tween of one field of a shape record: the record is copied now, one field of the copy changes
/// on each update and the whole copy is assigned back.
template <class Record>
TweenDescr RecordTween(ProceduralImage& image, Record ProceduralImage::*record, float from, float to,
                       std::function<void(Record&, float)> change) {
    // Shared ownership keeps the copy alive after this call and lets every copy of the callback
    // change the same record.
    auto copy = std::make_shared<Record>(image.*record);
    return FloatTween<ProceduralImage>(image, from, to,
                                       [record, copy, change](ProceduralImage& target, float value) {
                                           change(*copy, value);
                                           // Each tween has its own copy, so two tweens on one
                                           // record undo each other's field. With TweenInset and
                                           // TweenSideCount running together, the inset tween
                                           // writes back the side count it copied at its start,
                                           // and the one updated last wins.
                                           target.*record = *copy;
                                       });
}

// The two overloads let the same lambda text serve each record with several corners; the type of
// its cornerRadii field picks the right one.
void AllCorners(glm::vec3& radii, float value) {
    radii = glm::vec3(value);
}
void AllCorners(glm::vec4& radii, float value) {
    radii = glm::vec4(value);
}

// ---- Members both image forms share: the same properties under the same names ----

template <class Img>
TweenDescr Alpha(Img* image, float to) {
    // Red, green and blue are taken from the image now and used at both ends. For a colour of
    // (0.3, 0.6, 0.9, 1) and a target of 0.5, the tween runs to (0.3, 0.6, 0.9, 0.5) and holds the
    // first three channels there.
    Img& target = Need(image, "TweenAlpha");
    return ImageColor(target, tween_forms::WithAlpha(target.color, to));
}

// Both public fill forms end here, which is why the error name is fixed to TweenFill. Values go
// through SetFillAmount instead of being stored in a field.
template <class Img>
TweenDescr FillRange(Img* image, glm::vec2 range) {
    Img& target = Need(image, "TweenFill");
    const engine::Ref<Img> held(&target);
    return engine::Tweens::Value(&target.gameObject(), range.x, range.y, tween_forms::kValueTweenSeconds)
        .setOnUpdate([held](float value) {
            if (held) held->SetFillAmount(value);
        });
}

/// A float member of the image itself, named for the errors.
template <class Img>
TweenDescr Plain(Img* image, const char* operation, float Img::*field, float to) {
    // Img is deduced from both the image and the member pointer, so the field must be declared in
    // the image's own type. A pointer to an inherited field has the base class's type, and the
    // call would not compile.
    Img& t = Need(image, operation);
    return FloatTween<Img>(t, t.*field, to, [field](Img& i, float v) { i.*field = v; });
}

// Unlike ImageColor, this passes no duration and so keeps the one TweenExt::Tween sets, in line
// with the other outline members.
template <class Img>
TweenDescr OutlineColor(Img* image, glm::vec4 to) {
    Img& t = Need(image, "TweenOutline");
    const engine::Ref<Img> held(&t);
    return TweenExt::Tween(&t, t.outlineColor, to).setOnUpdateColor([held](glm::vec4 color) {
        if (Img* i = held.Get()) i->outlineColor = color;
    });
}

}  // namespace

TweenDescr TweenExtProceduralImage::TweenColor(AnyImage* image, glm::vec4 to) {
    return ImageColor(Need(image, "TweenColor"), to);
}

TweenDescr TweenExtProceduralImage::TweenAlpha(AnyImage* image, float to) {
    return Alpha(image, to);
}

// Ranged cannot be used here, because the underlying tween carries a colour and setFrom(range.x)
// supplies a single float.
TweenDescr TweenExtProceduralImage::TweenAlpha(AnyImage* image, glm::vec2 range) {
    return TweenExt::setFromAlpha(TweenAlpha(image, range.y), range.x);
}

// Here the end-value form calls the range form, the reverse of the other members. With the fill at
// 0.25 and a target of 1, it passes on (0.25, 1). The image has to be checked first because
// fillAmount() is read from it.
TweenDescr TweenExtProceduralImage::TweenFill(AnyImage* image, float to) {
    engine::ProceduralImageBase& target = Need(image, "TweenFill");
    return TweenFill(&target, glm::vec2(target.fillAmount(), to));
}

TweenDescr TweenExtProceduralImage::TweenFill(AnyImage* image, glm::vec2 range) {
    return FillRange(image, range);
}

TweenDescr TweenExtProceduralImage::TweenStroke(AnyImage* image, float to) {
    return Plain(image, "TweenStroke", &engine::ProceduralImageBase::strokeWidth, to);
}
// range.y is a float, so this call picks the end-value overload and does not recurse. The
// remaining range forms that use Ranged rely on the same overload choice.
TweenDescr TweenExtProceduralImage::TweenStroke(AnyImage* image, glm::vec2 range) {
    return Ranged(TweenStroke(image, range.y), range);
}

TweenDescr TweenExtProceduralImage::TweenFallOff(AnyImage* image, float to) {
    return Plain(image, "TweenFallOff", &engine::ProceduralImageBase::falloff, to);
}
TweenDescr TweenExtProceduralImage::TweenFallOff(AnyImage* image, glm::vec2 range) {
    return Ranged(TweenFallOff(image, range.y), range);
}

// The argument type selects the property: a vec4 animates the outline's colour, while a float or a
// vec2 animates its width.
TweenDescr TweenExtProceduralImage::TweenOutline(AnyImage* image, glm::vec4 to) {
    return OutlineColor(image, to);
}

TweenDescr TweenExtProceduralImage::TweenOutline(AnyImage* image, float to) {
    return Plain(image, "TweenOutline", &engine::ProceduralImageBase::outlineWidth, to);
}
TweenDescr TweenExtProceduralImage::TweenOutline(AnyImage* image, glm::vec2 range) {
    return Ranged(TweenOutline(image, range.y), range);
}

TweenDescr TweenExtProceduralImage::TweenRotation(AnyImage* image, float to) {
    return Plain(image, "TweenRotation", &engine::ProceduralImageBase::shapeRotation, to);
}
TweenDescr TweenExtProceduralImage::TweenRotation(AnyImage* image, glm::vec2 range) {
    return Ranged(TweenRotation(image, range.y), range);
}

// The circle record is written whatever shape is current, with no check of t.shape. The inset,
// side count and offset members treat the star polygon record the same way.
TweenDescr TweenExtProceduralImage::TweenRadius(Image* image, float to) {
    ProceduralImage& t = Need(image, "TweenRadius");
    return RecordTween<engine::CircleShape>(t, &ProceduralImage::circle, t.circle.radius, to,
                                            [](engine::CircleShape& c, float v) { c.radius = v; });
}
TweenDescr TweenExtProceduralImage::TweenRadius(Image* image, glm::vec2 range) {
    return Ranged(TweenRadius(image, range.y), range);
}

TweenDescr TweenExtProceduralImage::TweenInset(Image* image, float to) {
    ProceduralImage& t = Need(image, "TweenInset");
    return RecordTween<engine::StarPolygonShape>(t, &ProceduralImage::starPolygon, t.starPolygon.inset, to,
                                                 [](engine::StarPolygonShape& s, float v) { s.inset = v; });
}
TweenDescr TweenExtProceduralImage::TweenInset(Image* image, glm::vec2 range) {
    return Ranged(TweenInset(image, range.y), range);
}

// Values are not rounded, so going from 5 to 8 with a linear ease stores 6.5 half-way.
TweenDescr TweenExtProceduralImage::TweenSideCount(Image* image, float to) {
    ProceduralImage& t = Need(image, "TweenSideCount");
    return RecordTween<engine::StarPolygonShape>(
        t, &ProceduralImage::starPolygon, t.starPolygon.sideCount, to,
        [](engine::StarPolygonShape& s, float v) { s.sideCount = v; });
}
TweenDescr TweenExtProceduralImage::TweenSideCount(Image* image, glm::vec2 range) {
    return Ranged(TweenSideCount(image, range.y), range);
}

TweenDescr TweenExtProceduralImage::TweenOffset(Image* image, glm::vec2 to) {
    ProceduralImage& t = Need(image, "TweenOffset");
    const engine::Ref<ProceduralImage> held(&t);
    // RecordTween handles only float values, so the same copy, change and write-back sequence is
    // spelled out here for a vec2.
    auto copy = std::make_shared<engine::StarPolygonShape>(t.starPolygon);
    return TweenExt::Tween(&t, t.starPolygon.offset, to).setOnUpdateVector2([held, copy](glm::vec2 value) {
        ProceduralImage* i = held.Get();
        if (i == nullptr) return;
        copy->offset = value;
        i->starPolygon = *copy;
    });
}

TweenDescr TweenExtProceduralImage::TweenCornerRadius(Image* image, float to) {
    ProceduralImage& t = Need(image, "TweenCornerRadius");
    const std::optional<float> from = t.CornerRadius();
    // A shape without corners starts no tween. Callers that chain settings onto the result must be
    // ready for an empty descriptor.
    if (!from) return {};
    // The shape is read once, at the call. If it changes while the tween runs, updates still go to
    // the record chosen here.
    switch (t.shape) {
        case ProceduralShape::Triangle:
            // Every corner gets the same value from the first update on, so uneven corners are
            // levelled at once. With radii (4, 12, 12) and a target of 20, all three start from
            // about 4.
            return RecordTween<engine::TriangleShape>(t, &ProceduralImage::triangle, *from, to,
                                                      [](auto& r, float v) { AllCorners(r.cornerRadii, v); });
        case ProceduralShape::Rectangle:
            return RecordTween<engine::RectangleShape>(
                t, &ProceduralImage::rectangle, *from, to,
                [](auto& r, float v) { AllCorners(r.cornerRadii, v); });
        case ProceduralShape::Pentagon:
            return RecordTween<engine::PentagonShape>(t, &ProceduralImage::pentagon, *from, to,
                                                      [](auto& r, float v) { AllCorners(r.cornerRadii, v); });
        case ProceduralShape::Hexagon:
            return RecordTween<engine::HexagonShape>(t, &ProceduralImage::hexagon, *from, to,
                                                     [](auto& r, float v) { AllCorners(r.cornerRadii, v); });
        case ProceduralShape::StarPolygon:
            // The star polygon keeps one radius for all its corners, so the field is set directly
            // without AllCorners.
            return RecordTween<engine::StarPolygonShape>(t, &ProceduralImage::starPolygon, *from, to,
                                                         [](auto& r, float v) { r.cornerRadius = v; });
        default:
            return {};
    }
}
TweenDescr TweenExtProceduralImage::TweenCornerRadius(Image* image, glm::vec2 range) {
    return Ranged(TweenCornerRadius(image, range.y), range);
}

TweenDescr TweenExtProceduralImage::TweenTipSize(Image* image, float to) {
    ProceduralImage& t = Need(image, "TweenTipSize");
    const std::optional<float> from = t.TipSize();
    if (!from) return {};
    // After this test the remaining case is taken to be a hexagon. That holds only while TipSize()
    // is empty for every shape other than these two, so a new shape with a tip needs its own
    // branch here.
    if (t.shape == ProceduralShape::Pentagon)
        return RecordTween<engine::PentagonShape>(t, &ProceduralImage::pentagon, *from, to,
                                                  [](auto& r, float v) { r.tipSize = v; });
    // A hexagon has two tip sizes, and both receive the same value, so a difference between them
    // is lost at the first update.
    return RecordTween<engine::HexagonShape>(t, &ProceduralImage::hexagon, *from, to,
                                             [](auto& r, float v) { r.tipSizes = glm::vec2(v); });
}
TweenDescr TweenExtProceduralImage::TweenTipSize(Image* image, glm::vec2 range) {
    return Ranged(TweenTipSize(image, range.y), range);
}

// Follows the same pattern as TweenTipSize, including the assumption that a shape with a tip
// radius that is not a pentagon is a hexagon.
TweenDescr TweenExtProceduralImage::TweenTipRadius(Image* image, float to) {
    ProceduralImage& t = Need(image, "TweenTipRadius");
    const std::optional<float> from = t.TipRadius();
    if (!from) return {};
    if (t.shape == ProceduralShape::Pentagon)
        return RecordTween<engine::PentagonShape>(t, &ProceduralImage::pentagon, *from, to,
                                                  [](auto& r, float v) { r.tipRadius = v; });
    return RecordTween<engine::HexagonShape>(t, &ProceduralImage::hexagon, *from, to,
                                             [](auto& r, float v) { r.tipRadii = glm::vec2(v); });
}
TweenDescr TweenExtProceduralImage::TweenTipRadius(Image* image, glm::vec2 range) {
    return Ranged(TweenTipRadius(image, range.y), range);
}

// Builds two colour tweens, one for each end of the gradient, and chains them. The target gradient
// is read only during this call, so the caller may discard it afterwards.
engine::TweenSequence TweenExtProceduralImage::TweenGradient(Image* image, const engine::Gradient& to) {
    ProceduralImage& target = Need(image, "TweenGradient");
    const engine::Ref<ProceduralImage> held(&target);
    // One copy for both steps, so the end step keeps the start colour the first step left.
    auto effect = std::make_shared<engine::GradientEffect>(target.gradientEffect);
    using SetKey = void (*)(engine::Gradient&, glm::vec4);
    // This helper captures by reference because it is used only before the function returns. The
    // callback it creates outlives the function, so that one captures the handle, the shared copy
    // and the setter by value.
    auto step = [&](glm::vec4 from, glm::vec4 toColor, SetKey set) {
        return TweenExt::Tween(&target, from, toColor).setOnUpdateColor([held, effect, set](glm::vec4 color) {
            ProceduralImage* i = held.Get();
            if (i == nullptr) return;
            set(effect->gradient, color);
            // The whole effect is assigned back, so changes made to the image's gradientEffect
            // during either step are overwritten.
            i->gradientEffect = *effect;
        });
    };
    const TweenDescr start =
        step(GameUtil::GetStart(effect->gradient), GameUtil::GetStart(to), &GameUtil::SetStart);
    // The end colour is read now, not when the second step begins, so a last key changed on the
    // image in the meantime does not alter where this step starts.
    const TweenDescr end = step(GameUtil::GetEnd(effect->gradient), GameUtil::GetEnd(to), &GameUtil::SetEnd);
    // The order of the appends decides the order of play: the end colour waits until the start
    // colour has finished.
    return engine::Tweens::Sequence().append(start).append(end);
}

// ---- The basic form's shape members ----

TweenDescr TweenExtProceduralImage::TweenRadius(Basic* image, float to) {
    // The basic image has plain fields, so each update writes just this one. Tweens of its radius,
    // inset and side count can run together without overwriting each other, unlike those on a
    // shared record.
    return Plain(image, "TweenRadius", &BasicProceduralImage::radius, to);
}
TweenDescr TweenExtProceduralImage::TweenRadius(Basic* image, glm::vec2 range) {
    return Ranged(TweenRadius(image, range.y), range);
}
TweenDescr TweenExtProceduralImage::TweenInset(Basic* image, float to) {
    return Plain(image, "TweenInset", &BasicProceduralImage::inset, to);
}
TweenDescr TweenExtProceduralImage::TweenInset(Basic* image, glm::vec2 range) {
    return Ranged(TweenInset(image, range.y), range);
}
TweenDescr TweenExtProceduralImage::TweenSideCount(Basic* image, float to) {
    return Plain(image, "TweenSideCount", &BasicProceduralImage::sideCount, to);
}
TweenDescr TweenExtProceduralImage::TweenSideCount(Basic* image, glm::vec2 range) {
    return Ranged(TweenSideCount(image, range.y), range);
}
TweenDescr TweenExtProceduralImage::TweenCornerRadius(Basic* image, float to) {
    BasicProceduralImage& t = Need(image, "TweenCornerRadius");
    const std::optional<float> from = t.CornerRadius();
    // The kind of image is tested once, through CornerRadius(), when the call is made. An empty
    // result starts no tween, and the range form hands the empty descriptor on through Ranged.
    if (!from) return {};
    // SetCornerRadius is a method and not a field, so Plain cannot be used and the writer is given
    // explicitly.
    return FloatTween<BasicProceduralImage>(t, *from, to,
                                            [](BasicProceduralImage& i, float v) { i.SetCornerRadius(v); });
}
TweenDescr TweenExtProceduralImage::TweenCornerRadius(Basic* image, glm::vec2 range) {
    return Ranged(TweenCornerRadius(image, range.y), range);
}
