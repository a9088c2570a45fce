/*
 * Hands plays to the voice pool with this source's address as their owner. Only Play keeps a
 * handle, so one-shots are reached through the owner alone, when stopping or counting.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/voice_pool.h"
#include "platform/base/log.h"

namespace engine {

AudioSource::~AudioSource() {
    detail::StopVoicesOf(this);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    if (!clip) return;
    // Stops the one handle, not the owner's voices, so one-shots sound on.
    detail::StopVoice(mainVoice);
    mainVoice = detail::StartVoice(clip, pitch, mute ? 0.0f : volume, loop, this);
}

void AudioSource::Stop() {
    detail::StopVoicesOf(this);
    mainVoice = 0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        LogWarning(DebugName() + ": PlayOneShot was given no clip; nothing plays");
        return;
    }
    detail::StartVoice(oneShot, pitch, mute ? 0.0f : volume * volumeScale, false, this);
}

bool AudioSource::isPlaying() const {
    return detail::IsVoicePlaying(mainVoice);
}

int AudioSource::playingCount() const {
    return detail::VoicesPlayingOf(this);
}

}  // namespace engine
