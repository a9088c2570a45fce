/*
 * Binds the names used in content to AudioSource and its members.
 */
#include "platform/audio/audio_components.h"

#include "platform/audio/audio_clip_codec.h"
#include "platform/audio/audio_source.h"
#include "platform/content/component_registry.h"

namespace engine {

void RegisterAudioComponents() {
    // Content refers to these strings, so renaming one here breaks content that still uses the old
    // name.
    ComponentRegistry::Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute);
}

}  // namespace engine
