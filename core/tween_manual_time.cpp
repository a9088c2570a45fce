#include "core/tween_manual_time.h"

#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/tween/tween_engine.h"

float TweenManualTime::deltaTime = 0.1f;
engine::Ref<TweenManualTime> TweenManualTime::instance;

void TweenManualTime::LazyInit() {
    if (instance) return;
    engine::GameObject& holder = engine::CreateGameObject("~TweenManualTime");
    holder.isStatic = true;
    holder.AddComponent<TweenManualTime>();
    engine::DontDestroyOnLoad(holder);
}

void TweenManualTime::Awake() {
    if (instance && instance.Get() != this) {
        engine::Destroy(*this);
        return;
    }
    instance = this;
}

void TweenManualTime::Start() {
    BeginWait();
}

void TweenManualTime::BeginWait() {
    engine::TweenEngine::SetManualDeltaTime(0.0f);
    waitStart = engine::Time::unscaledTime();
    phase = Phase::Waiting;
}

// The step is raised in Update, before the frame's tween update, and lowered in LateUpdate
// once that update has happened, so exactly one library update sees it.
void TweenManualTime::Update() {
    if (phase == Phase::Waiting && engine::Time::unscaledTime() - waitStart >= deltaTime - 1e-6f) {
        engine::TweenEngine::SetManualDeltaTime(deltaTime);
        phase = Phase::Stepping;
    }
}

void TweenManualTime::LateUpdate() {
    if (phase == Phase::Stepping && engine::TweenEngine::LastUpdatedFrame() == engine::Time::frameCount())
        BeginWait();
}
