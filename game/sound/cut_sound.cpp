#include "game/sound/cut_sound.h"

#include <algorithm>

#include "core/tween_ext.h"
#include "platform/time/time.h"

void CutSound::Awake() {
    const engine::Ref<CutSound> self(this);
    TweenExt::Add(this, Sliced, [self] {
        if (!self) return;
        // Quiet time does not bank a burst: after a pause only the first pop is due at once.
        if (self->waiting == 0) self->credit = std::min(self->credit, self->spacing);
        if (self->waiting < self->maxPending) ++self->waiting;
        self->PlayWaiting();
    });
}

void CutSound::Update() {
    credit += engine::Time::unscaledDeltaTime();
    PlayWaiting();
}

void CutSound::PlayWaiting() {
    while (waiting > 0 && credit >= spacing) {
        --waiting;
        credit -= spacing;
        if (audioNode) audioNode->Play();
    }
}
