// Audio: the global sound-effect player, one audio source that survives scene loads.
//
// Audio::Play(clip) plays a clip once on it, mixing with whatever already sounds; the object
// "~Audio" and its source are made on the first call. GameUtil::Play forwards here.
#pragma once

#include <memory>

#include "harvo_runtime/persistent_singleton.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/object.h"

class Audio : public PersistentSingleton<Audio> {
  public:
    /// The singleton's source, on its own object; it keeps a new source's defaults.
    engine::Ref<engine::AudioSource> source;

    /// Plays `clip` once on the singleton's source and returns that source.
    static engine::AudioSource& Play(const std::shared_ptr<engine::AudioClip>& clip);

    /// Adds the audio source (runs once, when the singleton is made).
    void ComponentInit() override;
};
