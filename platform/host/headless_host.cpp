/*
 * Plays a pointer script into a world on a fixed-length clock. RunFrames, RunSeconds and RunUntil
 * all come down to RunFrame, which queues the events now due, steps the world, and then advances
 * the frame count that the clock is computed from.
 */
#include "platform/host/headless_host.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/errors.h"
#include "platform/host/frame_systems.h"
#include "platform/input/input.h"
#include "platform/time/frame_count.h"
#include "platform/time/frame_slices.h"

namespace engine {

namespace {
// Event times and frame ends are sums of floats; an event due within this is due now.
constexpr double kTimeSlack = 1e-6;
}  // namespace

HeadlessHost::HeadlessHost(float frameDelta) : delta(frameDelta) {
    // Written as a negated test so that NaN is refused along with zero and negative deltas.
    if (!(frameDelta > 0.0f))
        throw InvalidOperationError("HeadlessHost: the frame delta must be positive, not " +
                                    std::to_string(frameDelta));
    PlugFrameSystems(gameWorld);
}

void HeadlessHost::SetPointerScript(std::vector<PointerEvent> events) {
    std::stable_sort(events.begin(), events.end(),
                     [](const PointerEvent& a, const PointerEvent& b) { return a.time < b.time; });
    script = std::move(events);
    // The clock is not rewound, so events whose times have already passed all feed the next frame.
    nextEvent = 0;
}

void HeadlessHost::RunFrames(int count) {
    for (int i = 0; i < count; ++i)
        RunFrame();
}

void HeadlessHost::RunSeconds(double seconds) {
    RunFrames(FramesCovering(seconds, delta));
}

bool HeadlessHost::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        RunFrame();
        if (done()) return true;
    }
    return false;
}

void HeadlessHost::RunFrame() {
    // Multiplied out, not accumulated, so rounding does not build up: at a delta of 0.02 the third
    // frame ends at 0.06.
    const double frameEnd = (frames + 1) * static_cast<double>(delta);
    for (; nextEvent < script.size() && script[nextEvent].time <= frameEnd + kTimeSlack; ++nextEvent) {
        const PointerEvent& e = script[nextEvent];
        // The move is queued before the press or release, so the button changes at the event's own
        // position.
        if (e.position) InputFeed::PointerMove(*e.position);
        if (e.down)
            InputFeed::PointerDown();
        else
            InputFeed::PointerUp();
    }
    const FrameSlices slices = slicing ? SliceFrame(delta) : FrameSlices{1, delta};
    for (int i = 0; i < slices.count; ++i)
        gameWorld.Step(slices.length);
    ++frames;
}

}  // namespace engine
