#include "platform/tween/tween_engine.h"

#include <string>

#include "platform/base/log.h"
#include "platform/base/process_reset.h"
#include "platform/tween/tween_pool.h"
#include "platform/tween/tween_runner.h"

namespace engine {

using detail::TweenPool;

namespace {
class SharedTweenOwner final : public Object {
  public:
    std::string DebugName() const override { return "the tween engine's shared owner"; }
};
}  // namespace

void TweenEngine::Update(float scaledDelta, float unscaledDelta, int frameCount) {
    TweenPool& pool = TweenPool::Get();
    if (pool.InCallbacks()) {
        // Records must not be squeezed while a callback runs; the frame loop's own call will come.
        LogError("TweenEngine::Update was called from inside a tween callback; the call is ignored");
        return;
    }
    pool.lastUpdatedFrame = frameCount;
    detail::CallbackSpan span;
    detail::StepAll(scaledDelta, unscaledDelta, pool.manualDelta);
}

void TweenEngine::Reset() {
    TweenPool& pool = TweenPool::Get();
    pool.KillAll();
    pool.Compact();
    pool.manualDelta = 0.0f;
    pool.lastUpdatedFrame = -1;
}

bool TweenEngine::IsTweening(int32_t id) {
    return TweenPool::Get().Find(id) >= 0;
}

void TweenEngine::Cancel(int32_t id) {
    TweenPool& pool = TweenPool::Get();
    const int64_t index = pool.Find(id);
    if (index >= 0) pool.Cancel(static_cast<uint32_t>(index));
}

TweenDescr TweenEngine::Descr(int32_t id) {
    return IsTweening(id) ? TweenDescr(id) : TweenDescr();
}

int TweenEngine::RunningCount() {
    return TweenPool::Get().RunningCount();
}

Object* TweenEngine::SharedOwner() {
    // Made on first use and never freed: it must outlive every tween, up to process exit.
    static SharedTweenOwner* owner = new SharedTweenOwner();
    return owner;
}

void TweenEngine::SetManualDeltaTime(float seconds) {
    TweenPool::Get().manualDelta = seconds;
}

float TweenEngine::ManualDeltaTime() {
    return TweenPool::Get().manualDelta;
}

int TweenEngine::LastUpdatedFrame() {
    return TweenPool::Get().lastUpdatedFrame;
}

}  // namespace engine

namespace {
// No tween of an earlier run moves on in this one.
[[maybe_unused]] const bool kResetsTweens =
    engine::AddProcessReset("tweens", [] { engine::TweenEngine::Reset(); });
}  // namespace
