#include "game/sound/cut_sound.h"

#include <algorithm>

#include "core/tween_ext.h"
#include "platform/time/time.h"

void CutSound::Awake() {
    TweenExt::Add(this, Sliced, [](CutSound& sound) {
        // Quiet time does not bank a burst: after a pause only the first pop is due at once.
        if (sound.waiting == 0) sound.credit = std::min(sound.credit, sound.spacing);
        if (sound.waiting < sound.maxPending) ++sound.waiting;
        sound.PlayWaiting();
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
