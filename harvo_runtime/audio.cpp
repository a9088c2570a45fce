/*
 * Plays clips as one-shots through a single shared source, which ComponentInit adds before Play
 * uses it.
 */
#include "harvo_runtime/audio.h"

#include "platform/scene/game_object.h"

engine::AudioSource& Audio::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource& played = *instance().source;
    played.PlayOneShot(clip);
    return played;
}

void Audio::ComponentInit() {
    source = &gameObject().AddComponent<engine::AudioSource>();
}
