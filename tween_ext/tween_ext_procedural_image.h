// TweenExtProceduralImage: one-call tweens of a procedural UI image's properties.
//
// Each operation starts a tween and returns its descriptor at once, so the caller chains the
// duration, ease, callbacks and TweenExt::setTweenId onto it. The tween belongs to the image's scene
// object and ends silently with it.
#pragma once

#include "platform/tween/tween_descr.h"

namespace engine {
class ProceduralImage;
}

class TweenExtProceduralImage {
  public:
    TweenExtProceduralImage() = delete;

    /// The image's fill amount from its current value (read now) to `to`, over 1 s. The image clamps
    /// every value it is given to 0..1. Throws engine::NullReferenceError for a missing image.
    static engine::TweenDescr TweenFill(engine::ProceduralImage* image, float to);
};
