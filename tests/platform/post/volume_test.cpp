/*
 * Checks how a Volume turns its weight into a blend and how a scene document sets that weight. One
 * test works on a component added by hand, the other on one found in the current world after
 * loading JSON.
 */
#include "platform/post/volume.h"

#include <gtest/gtest.h>

#include "platform/content/scene_loader.h"
#include "platform/engine_components.h"
#include "platform/scene/world.h"
#include "tests/support/test_world.h"

namespace {

class VolumeTest : public ::testing::Test {
  protected:
    engine::TestWorld world;
};

TEST_F(VolumeTest, TheWeightDefaultsToFullAndBlendsClamped) {
    auto& volume = world.Create("Post").AddComponent<engine::Volume>();
    EXPECT_EQ(volume.weight, 1.0f);
    // Inside 0 to 1 the weight passes unchanged; -1 becomes 0 and 3 becomes 1.
    const struct {
        float weight;
        float blend;
    } rows[] = {{0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}};
    for (const auto& row : rows) {
        volume.weight = row.weight;
        EXPECT_EQ(volume.BlendWeight(), row.blend) << row.weight;
    }
}

TEST_F(VolumeTest, ContentSetsTheWeight) {
    // Registered before the load, because the document names the component by its type string.
    engine::RegisterEngineComponents();
    const engine::LoadResult result =
        engine::LoadSceneDocument(engine::Json::parse(R"({"objects": [{"name": "Post", "components": [
            {"type": "Volume", "fields": {"weight": 0.4}}]}]})"),
                                  "post.json");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(engine::World::Current().FindObjectOfType<engine::Volume>()->weight, 0.4f);
}

}  // namespace
