// The tweening library's process-wide engine (placeholder until the library lands).
#pragma once

namespace engine {

class TweenEngine {
public:
    /// Advances every running tween; the frame loop calls it once per frame after Update.
    static void Update(float scaledDelta, float unscaledDelta, int frameCount);
    /// Drops every tween (tests and process shutdown).
    static void Reset();
};

}  // namespace engine
