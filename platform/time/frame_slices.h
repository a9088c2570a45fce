// FrameSlices: a host's frame cut into world steps short enough for the game to move smoothly.
//
// The game moves things once per world step: the player forward, the knife up and down, every
// tween. A slow frame (a busy page, an old phone: 3 to 6 frames a second) stepped at once would
// carry the knife a long way between two looks at what it touches, past whole soap pieces. So a
// host runs one world step per slice instead: each at most kLongestSlice seconds, all of equal
// length, as few as will do. At 60 frames a second and faster a frame is one slice, exactly as
// long as the frame; at 15 a frame is four slices of 1/60 s, so the game plays as it does at 60.
// The frame is first cut to Time::maximumDeltaTime (the cap on a host's hitch).
#pragma once

namespace engine {

struct FrameSlices {
    /// World steps to run, 1 or more (a frame of no time is one step of 0 s).
    int count = 1;
    /// Real seconds each of them reports.
    float length = 0.0f;
};

/// The longest slice: a little above 1/60 s, so that a 60 Hz frame that comes a little late is
/// still one step.
inline constexpr float kLongestSlice = 1.25f / 60.0f;

/// How a host frame of `realDelta` real seconds is stepped.
FrameSlices SliceFrame(float realDelta);

}  // namespace engine
