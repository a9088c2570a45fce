// The slice feedback as content writes it: every authored field under its name.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "game/feedback/blip.h"
#include "game/feedback/positive_feedback.h"
#include "game/feedback/rank_label.h"
#include "game/game_components.h"
#include "platform/content/scene_loader.h"
#include "platform/engine_components.h"
#include "platform/scene/world.h"
#include "platform/shapes/shapes.h"
#include "platform/ui/method_registry.h"
#include "platform/ui/text_mesh.h"
#include "tests/support/test_world.h"

namespace {

// Throws when nothing is found, so a missing component fails the test with a message before a null
// reference can be formed.
template <class T>
T& Find() {
    T* found = engine::World::Current().FindObjectOfType<T>();
    if (found == nullptr) throw std::runtime_error("nothing of that type was loaded");
    return *found;
}

class RegisterFeedbackComponentsTest : public ::testing::Test {
  protected:
    engine::TestWorld world{0.05f};

    // Both sets of types are registered before the load, because the document names its components
    // by type.
    void SetUp() override {
        engine::RegisterEngineComponents();
        RegisterGameComponents();
    }
};

TEST_F(RegisterFeedbackComponentsTest, TheRingTheLabelAndTheFeedbackTakeTheirFields) {
    // References are written as object names, and the field decides what is taken from the object:
    // "Text" yields its TextMesh and "Player" its transform. The three durations differ, so two
    // swapped fields would be noticed.
    const engine::LoadResult result = engine::LoadSceneDocument(engine::Json::parse(R"({"objects": [
        {"name": "Player"},
        {"name": "Ring", "components": [{"type": "Disc"},
            {"type": "Blip", "fields": {"showDuration": 0.2, "stayDuration": 0.4, "exitDuration": 0.6}}]},
        {"name": "Text", "components": [{"type": "TextMesh", "fields": {"text": "PERFECT"}}]},
        {"name": "Label", "components": [{"type": "RankLabel", "fields": {"textMesh": "Text"}}]},
        {"name": "Feedback", "components": [{"type": "PositiveFeedback",
            "fields": {"playerTF": "Player", "rankLabel": "Label", "blip": "Ring"}}]}]})"),
                                                                "feedback.json");
    // Stops here on a failed load and prints the loader's error, since the lookups below would
    // only report missing objects.
    ASSERT_TRUE(result.ok()) << result.error;
    const auto& blip = Find<Blip>();
    EXPECT_EQ(blip.showDuration, 0.2f);
    EXPECT_EQ(blip.stayDuration, 0.4f);
    EXPECT_EQ(blip.exitDuration, 0.6f);
    // Compares addresses, which is enough because the document holds one component of each type
    // looked up.
    EXPECT_EQ(Find<RankLabel>().textMesh.Get(), &Find<engine::TextMesh>());
    const auto& feedback = Find<PositiveFeedback>();
    EXPECT_EQ(feedback.blip.Get(), &blip);
    EXPECT_EQ(feedback.rankLabel.Get(), &Find<RankLabel>());
    EXPECT_EQ(feedback.playerTF->gameObject()->name, "Player");
}

}  // namespace
