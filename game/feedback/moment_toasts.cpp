#include "game/feedback/moment_toasts.h"

#include "core/tween_ext.h"
#include "game/feedback/fever_bar.h"
#include "game/flow/level_info.h"
#include "harvo_runtime/toast.h"

void MomentToasts::Awake() {
    TweenExt::Add(this, LevelStart, &MomentToasts::OnLevelStart);
}

void MomentToasts::OnLevelStart() {
    if (LevelInfo::current && !LevelInfo::current->news.empty()) Toast::Show(LevelInfo::current->news);
}

void MomentToasts::Update() {
    // The bar has no event of its own for filling up; its flag rising is the moment.
    const bool full = FeverBar::hasFever;
    if (full && !hadFever && !feverReady.empty()) Toast::Show(feverReady);
    hadFever = full;
}
