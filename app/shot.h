// sudsy shot: plays a level headless to a moment of game time and writes that frame as a PNG.
//
// The run is the headless player's (fixed 1/60 s frames, the input script or the bot, a fixed
// seed), so a shot repeats exactly; only the last frame is drawn, off screen: through EGL's
// surfaceless platform where it exists (no display needed), else on a hidden window (also when
// the environment says SUDSY_SHOT_CONTEXT=window).
#pragma once

#include "app/cli.h"

/// Plays `run` (its level, finger, seed and files; settings in a scratch file unless it names
/// one) and takes the shot; returns the process exit code (0 written, 1 content refused or no GL
/// context, 2 a bad option, input script or output path).
int RunShot(const PlayOptions& run, const ShotOptions& options);
