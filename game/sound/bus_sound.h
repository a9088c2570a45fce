// BusSound: the base of the game's sound cues, a clip played when a game event is raised.
//
// A cue listens from the moment it is created, like every bus listener, and plays its clip on
// the global Audio source (GameUtil::Play), so a cue raised just before a scene load still
// rings out over it. The derived cues only choose the event and the clip.
#pragma once

#include <memory>

#include "core/lean_event.h"
#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"

class BusSound : public engine::Behaviour {
  public:
    /// What sounds; none plays nothing.
    std::shared_ptr<engine::AudioClip> clip;
    /// Seconds (scaled) between the event and the sound.
    float delay = 0.0f;

    /// Plays the clip now.
    void PlaySound();

  protected:
    /// `clipName` from AudioClips is the default clip.
    explicit BusSound(const char* clipName);
    /// Registers for `event` (call from Awake).
    void Listen(LeanEvent event);
};
