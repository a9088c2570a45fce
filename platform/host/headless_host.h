// HeadlessHost: runs the game without a window, a fixed delta per frame, input from a script.
//
// It owns the World (with the engine's frame systems plugged in), so it exists once at a time. Its
// clock is host time: frame k (from 1) ends at k × frameDelta seconds whatever the time scale, which
// keeps runs repeatable for a given script, seed and delta. It does not pace itself:
// Time::targetFrameRate is ignored.
// A frame is one world step, unless SetSlicing(true) asks for what the window and the page do:
// a frame longer than a sixtieth of a second or so runs as several (SliceFrame), so that a
// slow frame rate here plays as it does on a slow phone.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/scene/world.h"

namespace engine {

/// One scripted pointer event on the primary button.
struct PointerEvent {
    /// Host seconds since the host was made; the event feeds the first frame ending at or after it.
    double time = 0.0;
    bool down = true;
    /// Where it happens (screen pixels, bottom-left origin); empty keeps the pointer where it is.
    std::optional<glm::vec2> position;
};

class HeadlessHost {
  public:
    /// Creates the world; `frameDelta` is the real seconds each frame lasts.
    explicit HeadlessHost(float frameDelta = 1.0f / 60.0f);

    World& world() { return gameWorld; }
    float frameDelta() const { return delta; }
    /// Host seconds run so far.
    double hostTime() const { return frames * static_cast<double>(delta); }
    int framesRun() const { return frames; }

    /// Runs long frames as several world steps from now on (see the file comment).
    void SetSlicing(bool on) { slicing = on; }

    /// Replaces the pointer script; events are taken in time order (ties in the given order).
    void SetPointerScript(std::vector<PointerEvent> events);

    /// Steps `count` frames, feeding the script's events as their times come.
    void RunFrames(int count);
    /// Steps the frames that cover `seconds` of host time (rounded up to whole frames; see
    /// FramesCovering for frame lengths not exact in binary).
    void RunSeconds(double seconds);
    /// Steps until `done()` holds after a frame, at most `maxFrames`; true if it came to hold.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);

  private:
    // Kept a call of its own: the browser's engine swaps in a function's optimised code only when it
    // is next called, so a frame inlined into the frame loop would run as first compiled for the
    // whole run.
    [[gnu::noinline]] void RunFrame();

    World gameWorld;
    float delta;
    int frames = 0;
    bool slicing = false;
    std::vector<PointerEvent> script;
    size_t nextEvent = 0;
};

}  // namespace engine
