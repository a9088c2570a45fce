#include "game/sound/bus_sound.h"

#include "core/tween_ext.h"
#include "harvo_runtime/game_util.h"

BusSound::BusSound(const char* clipName) : clip(engine::AudioClips::Find(clipName)) {}

void BusSound::PlaySound() {
    if (clip) GameUtil::Play(clip);
}

void BusSound::Listen(LeanEvent event) {
    // The listener lives as long as the object; this component may be destroyed before it.
    const engine::Ref<BusSound> self(this);
    TweenExt::Add(this, event, [self] {
        if (!self) return;
        if (self->delay <= 0.0f) {
            self->PlaySound();
            return;
        }
        TweenExt::After(self.Get(), self->delay, [self] {
            if (self) self->PlaySound();
        });
    });
}
