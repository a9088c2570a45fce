/*
 * Links a bus event to PlaySound, directly or through a timer.
 */
#include "game/sound/bus_sound.h"

#include "core/tween_ext.h"
#include "harvo_runtime/game_util.h"

BusSound::BusSound(const char* clipName) : clip(engine::AudioClips::Find(clipName)) {}

void BusSound::PlaySound() {
    if (clip) GameUtil::Play(clip);
}

void BusSound::Listen(LeanEvent event) {
    TweenExt::Add(this, event, [](BusSound& sound) {
        // The delay is read when the event arrives, so later edits count.
        if (sound.delay <= 0.0f)
            sound.PlaySound();
        else
            TweenExt::After(&sound, sound.delay, &BusSound::PlaySound);
    });
}
