// AudioNode: plays its own clip through its object's audio source at a rising pitch.
//
// Needs an engine::AudioSource and a RisingPitch on the same object. Each Play takes the next
// pitch from the RisingPitch, so a quick burst of plays sounds as a rising run of notes.
#pragma once

#include <memory>

#include "harvo_runtime/rising_pitch.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/object.h"

class AudioNode : public engine::Behaviour {
  public:
    /// The clip this node plays.
    std::shared_ptr<engine::AudioClip> audioClip;

    /// Finds the audio source and the RisingPitch on this object.
    void Start() override;
    /// Sets the source's pitch to the RisingPitch's next pitch and plays the clip once on it.
    /// Throws engine::NullReferenceError when either is missing from the object.
    void Play();

  private:
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<RisingPitch> pitchCom;
};
