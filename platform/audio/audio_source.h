// AudioSource: a component that plays clips on the audio device.
//
// Play starts the source's own clip (a new Play restarts it); PlayOneShot plays any clip on top
// of whatever already sounds, so quick one-shots mix and none cuts another off. Pitch and volume
// are read when a play starts: changing them later leaves sounding plays as they are, which is
// what lets a rising run of notes keep each note's pitch. Pitch 1 is the clip as made, 2 an
// octave up and twice as fast. Destroying the source stops what it plays.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"

namespace engine {

class AudioSource : public Behaviour {
  public:
    ~AudioSource() override;

    /// What Play plays.
    std::shared_ptr<AudioClip> clip;
    /// 0..1.
    float volume = 1.0f;
    /// Playback rate: 1 normal, 2 an octave up (kept within 0.01..8).
    float pitch = 1.0f;
    /// Play repeats the clip until Stop.
    bool loop = false;
    /// Play the clip as soon as the component is created.
    bool playOnAwake = false;
    /// Plays go on but make no sound.
    bool mute = false;

    void Awake() override;

    /// Starts `clip` from its beginning, ending the previous Play (one-shots go on). No clip: nothing.
    void Play();
    /// Ends everything this source plays, one-shots included.
    void Stop();
    /// Plays `oneShot` once at volume x `volumeScale`, mixing with what already sounds.
    /// A missing clip writes a warning to the log and plays nothing.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    /// True while the clip started by Play sounds.
    bool isPlaying() const;
    /// Plays of this source sounding now, Play and one-shots together.
    int playingCount() const;

  private:
    uint64_t mainVoice = 0;
};

}  // namespace engine
