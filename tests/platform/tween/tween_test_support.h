// Shared set-up for the tweening library's tests: a clean engine per test and a frame driver.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "platform/scene/object.h"
#include "platform/tween/tween_engine.h"

namespace engine::tween_test {

inline constexpr float kFrame = 1.0f / 60.0f;

/// A target with a name, to tell log lines apart.
struct Named : Object {
    explicit Named(std::string name = "thing") : name(std::move(name)) {}
    std::string DebugName() const override { return name; }
    std::string name;
};

/// Each test starts and ends with no tweens. `update` counts library updates: the first is 1.
class TweenFixture : public ::testing::Test {
  protected:
    void SetUp() override { TweenEngine::Reset(); }
    void TearDown() override { TweenEngine::Reset(); }

    /// `count` library updates of `dt` seconds on both clocks.
    void Run(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i)
            TweenEngine::Update(dt, dt, ++update);
    }

    int update = 0;
};

}  // namespace engine::tween_test
