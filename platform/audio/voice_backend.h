// VoiceBackend: what a device does with the voices the voice pool hands it (internal to audio).
//
// The pool (audio_device.cpp) decides which of kAudioVoices slots a play uses; a backend only
// starts, stops and reports the slot it is given. The OpenAL backend's types stay in its source
// file, so this header compiles everywhere.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"

namespace engine::detail {

class VoiceBackend {
  public:
    virtual ~VoiceBackend() = default;
    /// Starts `clip` on `slot` (stopping what played there); pitch > 0, gain 0..1.
    virtual void Start(int slot, const AudioClip& clip, float pitch, float gain, bool loop) = 0;
    virtual void Stop(int slot) = 0;
    /// True while `slot` still sounds (paused counts as sounding).
    virtual bool Playing(int slot) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    /// Silences everything it plays, now and from now on, or lets it sound again.
    virtual void SetMuted(bool muted) = 0;
};

/// The OpenAL device, or nullptr when none can be opened (the reason is logged).
std::unique_ptr<VoiceBackend> OpenOpenAlBackend();

}  // namespace engine::detail
