#include "game/sound/cut_sound.h"

#include "core/tween_ext.h"

void CutSound::Awake() {
    const engine::Ref<CutSound> self(this);
    TweenExt::Add(this, Sliced, [self] {
        if (self && self->audioNode) self->audioNode->Play();
    });
}
