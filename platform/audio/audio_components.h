// The audio source as content names it (clips by name, see audio_clip_codec.h).
#pragma once

namespace engine {

/// Registers AudioSource with the content loader (RegisterEngineComponents calls it).
void RegisterAudioComponents();

}  // namespace engine
