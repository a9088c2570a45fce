// The voice pool: the AudioSource side of the device (internal to audio).
//
// A play gets one of kAudioVoices slots: a free one, else the one that started longest ago,
// so a burst of one-shots mixes and the newest always sound. A handle names one play; once the
// play ends or its slot is taken over, the handle reads as stopped.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.h"

namespace engine::detail {

/// 0 means no play.
using VoiceHandle = uint64_t;

/// Starts `clip` for `owner` (any stable address, usually the AudioSource) and records it.
VoiceHandle StartVoice(const std::shared_ptr<AudioClip>& clip, float pitch, float volume, bool loop,
                       const void* owner);
void StopVoice(VoiceHandle voice);
/// Stops every play `owner` started.
void StopVoicesOf(const void* owner);
bool IsVoicePlaying(VoiceHandle voice);
/// Plays of `owner` sounding now.
int VoicesPlayingOf(const void* owner);

}  // namespace engine::detail
