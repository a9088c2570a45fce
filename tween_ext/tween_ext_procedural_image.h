// TweenExtProceduralImage: one-call tweens of a procedural UI image's properties. The colour, fill,
// edge and outline members work on either image (they share ProceduralImageBase); the shape members
// come in the full form (ProceduralImage: shape settings in per-shape records) and the basic form
// (BasicProceduralImage: plain properties; no tips, star offset or gradient).
//
// Each operation starts a tween and returns its descriptor at once, so the caller chains the
// duration, ease, callbacks and TweenExt::setTweenId onto it. The tween belongs to the image's scene
// object and ends silently with it. Operations taking a float come in an end-value form (from the
// value read now) and a range form: the end-value form toward range.y whose start is set to
// range.x, so the property jumps to range.x at the first update. Shape settings live in per-shape
// records: those tweens copy the record when called and assign the whole copy back on each update,
// so other changes to that record made meanwhile are overwritten. Every operation throws
// engine::NullReferenceError for a missing image.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/tween/tween_descr.h"
#include "platform/tween/tween_sequence.h"

namespace engine {
class BasicProceduralImage;
class ProceduralImage;
class ProceduralImageBase;
struct Gradient;
}  // namespace engine

class TweenExtProceduralImage {
  public:
    TweenExtProceduralImage() = delete;
    using Image = engine::ProceduralImage;
    using Basic = engine::BasicProceduralImage;
    /// Either image.
    using AnyImage = engine::ProceduralImageBase;

    // ---- Colour (1 s) ----
    static engine::TweenDescr TweenColor(AnyImage* image, glm::vec4 to);
    static engine::TweenDescr TweenAlpha(AnyImage* image, float to);
    /// Starts at alpha range.x whatever the image shows.
    static engine::TweenDescr TweenAlpha(AnyImage* image, glm::vec2 range);

    // ---- Fill (1 s; the image clamps every value to 0..1) ----
    /// The fill amount from its current value (read now) to `to`.
    static engine::TweenDescr TweenFill(AnyImage* image, float to);
    /// A tween built from range.x to range.y.
    static engine::TweenDescr TweenFill(AnyImage* image, glm::vec2 range);

    // ---- Outline and edge (0.5 s) ----
    static engine::TweenDescr TweenStroke(AnyImage* image, float to);
    static engine::TweenDescr TweenStroke(AnyImage* image, glm::vec2 range);
    static engine::TweenDescr TweenFallOff(AnyImage* image, float to);
    static engine::TweenDescr TweenFallOff(AnyImage* image, glm::vec2 range);
    static engine::TweenDescr TweenOutline(AnyImage* image, glm::vec4 to);
    static engine::TweenDescr TweenOutline(AnyImage* image, float to);
    static engine::TweenDescr TweenOutline(AnyImage* image, glm::vec2 range);
    static engine::TweenDescr TweenRotation(AnyImage* image, float to);
    static engine::TweenDescr TweenRotation(AnyImage* image, glm::vec2 range);

    // ---- Shape records (0.5 s) ----
    /// The circle record's radius.
    static engine::TweenDescr TweenRadius(Image* image, float to);
    static engine::TweenDescr TweenRadius(Image* image, glm::vec2 range);
    /// The star polygon record's inset.
    static engine::TweenDescr TweenInset(Image* image, float to);
    static engine::TweenDescr TweenInset(Image* image, glm::vec2 range);
    /// The star polygon record's side count, as a float.
    static engine::TweenDescr TweenSideCount(Image* image, float to);
    static engine::TweenDescr TweenSideCount(Image* image, glm::vec2 range);
    /// The star polygon record's offset.
    static engine::TweenDescr TweenOffset(Image* image, glm::vec2 to);
    /// Every corner of the current shape (triangle, rectangle, pentagon, hexagon, star polygon), from
    /// its first corner's radius; nothing (an empty descriptor) for a shape without corners.
    static engine::TweenDescr TweenCornerRadius(Image* image, float to);
    static engine::TweenDescr TweenCornerRadius(Image* image, glm::vec2 range);
    /// The pentagon's tip, or both hexagon tips; nothing for other shapes.
    static engine::TweenDescr TweenTipSize(Image* image, float to);
    static engine::TweenDescr TweenTipSize(Image* image, glm::vec2 range);
    static engine::TweenDescr TweenTipRadius(Image* image, float to);
    static engine::TweenDescr TweenTipRadius(Image* image, glm::vec2 range);

    // ---- Gradient effect (0.5 s + 0.5 s) ----
    /// The effect gradient's first key colour toward `to`'s first, then (once that has ended) its
    /// last key colour toward `to`'s last. Key times, alpha keys and any keys in between stay; the
    /// effect record is copied now and assigned back whole on each update.
    static engine::TweenSequence TweenGradient(Image* image, const engine::Gradient& to);

    // ---- The basic form's shape members, on plain properties ----
    /// The circle's radius.
    static engine::TweenDescr TweenRadius(Basic* image, float to);
    static engine::TweenDescr TweenRadius(Basic* image, glm::vec2 range);
    static engine::TweenDescr TweenInset(Basic* image, float to);
    static engine::TweenDescr TweenInset(Basic* image, glm::vec2 range);
    static engine::TweenDescr TweenSideCount(Basic* image, float to);
    static engine::TweenDescr TweenSideCount(Basic* image, glm::vec2 range);
    /// cornerRadius of a triangle, rectangle or star; nothing (an empty descriptor) for other kinds.
    static engine::TweenDescr TweenCornerRadius(Basic* image, float to);
    static engine::TweenDescr TweenCornerRadius(Basic* image, glm::vec2 range);
};
