/*
 * Moves one shared clock in two stages. BeginFrame adds the host's delta to the frame clocks;
 * BeginFixedStep then lets fixedTime catch up with time, one step per call, and raises inFixedStep
 * until EndFixedStep lowers it. While the flag is up, deltaTime, unscaledDeltaTime and time answer
 * with the fixed step's values. The two fixed-step calls therefore belong in pairs, repeated until
 * BeginFixedStep returns false.
 */
#include "platform/time/time.h"

#include <cmath>
#include <string>

#include "platform/base/log.h"

namespace engine {

namespace {
constexpr float kDefaultFixedDelta = 0.02f;
constexpr float kDefaultMaximumDelta = 1.0f / 3.0f;
// Frame deltas rarely add up to a whole number of fixed steps exactly (1/60 against 0.02);
// a step that is due within this much still runs, so 60 frames of 1/60 s give 50 steps, not 49.
constexpr double kFixedStepSlack = 1e-6;

// Clocks are kept in double so that long runs do not drift; readers get floats.
struct Clock {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = kDefaultFixedDelta;
    float timeScale = 1.0f;
    float maximumDeltaTime = kDefaultMaximumDelta;
    double time = 0.0;
    double fixedTime = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    int frameCount = 0;
    int targetFrameRate = -1;
    bool inFixedStep = false;
};
Clock clock;

bool IsPositive(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f;
}
}  // namespace

float Time::deltaTime() {
    return clock.inFixedStep ? clock.fixedDeltaTime : clock.deltaTime;
}

float Time::unscaledDeltaTime() {
    return clock.inFixedStep ? fixedUnscaledDeltaTime() : clock.unscaledDeltaTime;
}

float Time::fixedDeltaTime() {
    return clock.fixedDeltaTime;
}

void Time::SetFixedDeltaTime(float seconds) {
    // Refusing keeps the previous step, so the step stays above zero. BeginFixedStep depends on
    // that: a zero step would never move fixedTime, and the catching up would not end.
    if (!IsPositive(seconds)) {
        LogError("Time::SetFixedDeltaTime(" + std::to_string(seconds) +
                 "): the physics step must be positive");
        return;
    }
    clock.fixedDeltaTime = seconds;
}

float Time::fixedUnscaledDeltaTime() {
    // At scale 0.5 a step of 0.02 scaled seconds lasts 0.04 real seconds.
    return clock.timeScale > 0.0f ? clock.fixedDeltaTime / clock.timeScale : clock.fixedDeltaTime;
}

float Time::timeScale() {
    return clock.timeScale;
}

void Time::SetTimeScale(float scale) {
    clock.timeScale = scale > 0.0f ? scale : 0.0f;  // NaN fails the test too
}

float Time::time() {
    return static_cast<float>(clock.inFixedStep ? clock.fixedTime : clock.time);
}

float Time::fixedTime() {
    return static_cast<float>(clock.fixedTime);
}

float Time::unscaledTime() {
    return static_cast<float>(clock.unscaledTime);
}

float Time::realtimeSinceStartup() {
    return static_cast<float>(clock.realtime);
}

int Time::frameCount() {
    return clock.frameCount;
}

bool Time::inFixedTimeStep() {
    return clock.inFixedStep;
}

float Time::maximumDeltaTime() {
    return clock.maximumDeltaTime;
}

void Time::SetMaximumDeltaTime(float seconds) {
    if (!IsPositive(seconds)) {
        LogError("Time::SetMaximumDeltaTime(" + std::to_string(seconds) + "): the cap must be positive");
        return;
    }
    clock.maximumDeltaTime = seconds;
}

int Time::targetFrameRate() {
    return clock.targetFrameRate;
}

void Time::SetTargetFrameRate(int framesPerSecond) {
    clock.targetFrameRate = framesPerSecond;
}

void Time::Reset() {
    clock = Clock{};
}

void Time::BeginFrame(float realDelta) {
    // A negative, NaN or infinite delta becomes a frame of no time, which still counts in
    // frameCount.
    const float real = std::isfinite(realDelta) && realDelta > 0.0f ? realDelta : 0.0f;
    const float capped = real < clock.maximumDeltaTime ? real : clock.maximumDeltaTime;
    // Realtime takes the delta before the cap, the other clocks after it. A hitch of 0.5 s with
    // the cap at 1/3 and scale 0.5 adds 0.5 to realtime, 0.333 to unscaledTime and 0.167 to time.
    clock.realtime += real;
    clock.unscaledDeltaTime = capped;
    clock.unscaledTime += capped;
    clock.deltaTime = capped * clock.timeScale;
    clock.time += clock.deltaTime;
    ++clock.frameCount;
}

bool Time::BeginFixedStep() {
    // What is left over waits for a later frame: with time at 0.05 and steps of 0.02, steps run to
    // 0.02 and 0.04, and 0.01 stays banked. Because of the slack, fixedTime can end up very
    // slightly ahead of time.
    if (clock.fixedTime + clock.fixedDeltaTime > clock.time + kFixedStepSlack) return false;
    clock.fixedTime += clock.fixedDeltaTime;
    clock.inFixedStep = true;
    return true;
}

void Time::EndFixedStep() {
    clock.inFixedStep = false;
}

}  // namespace engine
