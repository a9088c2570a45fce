// The core layer's components as content writes them.
#include <gtest/gtest.h>

#include "core/cool_down.h"
#include "core/core_components.h"
#include "core/input_buffer.h"
#include "core/tween_manual_time.h"
#include "platform/tween/tween_engine.h"
#include "tests/support/registered_components.h"

namespace {

using engine::testing::Find;

class CoreComponentsTest : public engine::testing::RegisteredComponentsTest<&RegisterCoreComponents> {};

TEST_F(CoreComponentsTest, TheCooldownAndTheInputBufferTakeTheirAuthoredPeriods) {
    Load(R"(
        {"name": "Pulse", "components": [{"type": "CoolDown", "fields": {"duration": 0.3, "unscaleTime": false}}]},
        {"name": "Jump", "components": [{"type": "InputBuffer", "fields": {"bufferDuration": 0.2}}]})");
    EXPECT_FALSE(Find<CoolDown>().unscaleTime);
    InputBuffer& buffer = Find<InputBuffer>();
    buffer.StartBuffer();
    world.StepSeconds(0.15);
    EXPECT_TRUE(buffer.hasBuffer);
    world.StepSeconds(0.1);
    EXPECT_FALSE(buffer.hasBuffer);  // the authored 0.2 s, not the default 0.5 s
}

TEST_F(CoreComponentsTest, APlacedManualTimeStepperBecomesTheOneInstanceAndSteps) {
    Load(R"({"name": "Stepper", "components": [{"type": "TweenManualTime"}]})");
    ASSERT_EQ(TweenManualTime::instance.Get(), &Find<TweenManualTime>());
    TweenManualTime::LazyInit();  // finds the placed one: no second stepper
    EXPECT_EQ(TweenManualTime::instance.Get(), &Find<TweenManualTime>());
    world.Step();  // started: waiting with a zero step
    EXPECT_EQ(engine::TweenEngine::ManualDeltaTime(), 0.0f);
}

}  // namespace
