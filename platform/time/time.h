// Time: the frame clock every hook reads.
//
// All values are seconds unless named otherwise. The frame loop (World::Step) advances the
// clock once per frame: the host's real delta is capped at maximumDeltaTime, then scaled by
// timeScale. Physics steps consume scaled time in slices of fixedDeltaTime; while one runs
// (FixedUpdate, the physics step, trigger callbacks), deltaTime and time report the fixed
// step's values, so code reads the same in Update and FixedUpdate. The clock is process-wide
// and starts again from zero whenever a World is created.
#pragma once

namespace engine {

class World;

class Time {
  public:
    /// Scaled seconds since the previous frame (the fixed step inside a physics step).
    static float deltaTime();
    /// Real seconds since the previous frame after the cap (the real length of the fixed step
    /// inside a physics step).
    static float unscaledDeltaTime();
    /// Scaled seconds of one physics step (0.02 by default).
    static float fixedDeltaTime();
    /// Sets the physics step; a value that is not a positive number is refused with an error in the log.
    static void SetFixedDeltaTime(float seconds);
    /// The physics step in real seconds: fixedDeltaTime / timeScale, or fixedDeltaTime itself
    /// while the time scale is 0 (no step runs then, and code dividing by it stays finite).
    static float fixedUnscaledDeltaTime();

    /// How fast game time runs against real time: 1 normal, 0 paused.
    static float timeScale();
    /// Sets the time scale; negative values and NaN become 0.
    static void SetTimeScale(float scale);

    /// Scaled seconds since the world was created (the current physics step's time inside one).
    static float time();
    /// Scaled time of the latest physics step.
    static float fixedTime();
    /// Capped real seconds since the world was created.
    static float unscaledTime();
    /// Real seconds the host has reported since the world was created, without the cap.
    static float realtimeSinceStartup();
    /// Frames stepped since the world was created; the first frame is frame 1.
    static int frameCount();
    /// True while a physics step runs.
    static bool inFixedTimeStep();

    /// The longest real delta one frame may take (1/3 s by default); longer host hitches are cut to it.
    static float maximumDeltaTime();
    /// Sets the cap on the real delta; a value that is not a positive number is refused with an error.
    static void SetMaximumDeltaTime(float seconds);

    /// Frames per second the host should aim for; -1 leaves it to the platform. Hosts read it.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

  private:
    friend class World;
    /// Back to the start state: zero clocks, scale 1, default fixed step, cap and frame rate.
    static void Reset();
    /// Starts a frame of `realDelta` host seconds.
    static void BeginFrame(float realDelta);
    /// Starts the next physics step if enough scaled time is banked; false when none is due.
    static bool BeginFixedStep();
    static void EndFixedStep();
};

}  // namespace engine
