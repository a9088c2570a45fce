// For tests of what content can say: a fresh world with every engine and game component type
// registered, a loader for a scene of a few objects, and a way to reach what it made.
#pragma once

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "game/game_components.h"
#include "platform/content/scene_loader.h"
#include "platform/engine_components.h"
#include "platform/scene/world.h"
#include "tests/support/test_world.h"

namespace engine::testing {

/// The one loaded component of type T (the first made); throws when the load made none.
template <class T>
T& Find() {
    T* found = World::Current().FindObjectOfType<T>();
    if (found == nullptr) throw std::runtime_error("nothing of that type was loaded");
    return *found;
}

class RegisteredComponentsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterEngineComponents();
        RegisterGameComponents();
    }

    /// Loads `objects` (a JSON list's items) as a scene named `file`; a refusal fails the test.
    void Load(const std::string& objects, const std::string& file = "scene.json") {
        const LoadResult result = LoadSceneDocument(Json::parse(R"({"objects": [)" + objects + "]}"), file);
        ASSERT_TRUE(result.ok()) << result.error;
    }

    TestWorld world;
};

}  // namespace engine::testing
