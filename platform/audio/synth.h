// Synth: the game's sound effects, made from a few sine partials and shaped noise.
//
// Every clip is mono at kSynthRate, starts and ends at silence (no clicks) and peaks at
// kSynthPeak or below, so several can mix without clipping. The four game clips:
//   Plip   a soft, short bubbly pop for one cut piece (0.12 s)
//   Thud   a low dull knock for the knife meeting a wall (0.35 s)
//   Swell  a rising airy shimmer for the start of a fever (1.0 s)
//   Chime  a bright two-note bell for the win panel (1.4 s)
// They are lazy clips (audio_clip.h): each is computed on its first play.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace engine {

/// Frames per second of every synthesised clip.
inline constexpr int kSynthRate = 44100;
/// The highest absolute sample value a synthesised clip reaches.
inline constexpr float kSynthPeak = 0.8f;

std::shared_ptr<AudioClip> SynthPlip();
std::shared_ptr<AudioClip> SynthThud();
std::shared_ptr<AudioClip> SynthSwell();
std::shared_ptr<AudioClip> SynthChime();

/// A plain sine of `hertz` for `seconds` with short fades at both ends; tests measure it.
std::shared_ptr<AudioClip> SynthTone(const std::string& name, float hertz, float seconds,
                                     float amplitude = 0.5f);

/// Scales `samples` so that the largest absolute value is `peak` (silence stays silence).
void NormalizePeak(std::vector<float>& samples, float peak);

}  // namespace engine
