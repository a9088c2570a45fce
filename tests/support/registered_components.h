// For tests of what content can say: a fresh world with one layer's component types registered
// (and so every layer below it), a loader for a scene of a few objects, and a way to reach what it
// made.
//
//   class SoapComponentsTest : public engine::testing::RegisteredComponentsTest<&RegisterGameComponents> {};
#pragma once

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/content/scene_loader.h"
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

/// `RegisterLayer` is a layer's registration (RegisterEngineComponents, RegisterCoreComponents, ...).
template <void (*RegisterLayer)()>
class RegisteredComponentsTest : public ::testing::Test {
  protected:
    void SetUp() override { RegisterLayer(); }

    /// Loads `objects` (a JSON list's items) as a scene named `file`; a refusal fails the test.
    void Load(const std::string& objects, const std::string& file = "scene.json") {
        const LoadResult result = LoadSceneDocument(Json::parse(R"({"objects": [)" + objects + "]}"), file);
        ASSERT_TRUE(result.ok()) << result.error;
    }

    TestWorld world;
};

}  // namespace engine::testing
