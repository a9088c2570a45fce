/*
 * Drives the slicer over a grid of cutting lines and follows it through the messages it logs. Grid
 * lays out the lines, OverlapBox finds the soap under the current one, and SoapSlicer cuts what
 * can be cut before it moves on. Lines must run before StartSlice, because it lays out the grid
 * and steps the world once to start the box. The number of lines is count.x + count.y.
 */
#include "game/soap/soap_slicer.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "game/soap/grid.h"
#include "harvo_runtime/overlap_box.h"
#include "platform/base/log.h"
#include "platform/engine_components.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "tests/support/test_world.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr int kSoapLayer = 8;

class SoapSlicerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::RegisterEngineComponents();
        // The layer must have its name before GetMask below looks it up by that name.
        engine::Physics::SetLayerName(kSoapLayer, "Soap");
        engine::GameObject& line = world.Create("Line");
        line.SetActive(false);
        grid = &world.Create("Grid").AddComponent<Grid>();
        grid->lineTemplate = &line;

        engine::GameObject& tool = world.Create("Slicer");
        // Thin across the line's plane (its local y), wide along it.
        tool.AddComponent<engine::BoxCollider>().SetSize({10, 0.05f, 10});
        tool.GetComponent<engine::BoxCollider>()->SetTrigger(true);
        overlap = &tool.AddComponent<OverlapBox>();
        overlap->layerMask = engine::LayerMask::GetMask({"Soap"});
        slicer = &tool.AddComponent<SoapSlicer>();
        slicer->grid = grid;
        slicer->overlapBox = overlap;
    }

    // Both fields are set before GridChanged, which builds the lines from them. A count of {3, 2}
    // gives five lines.
    void Lines(glm::vec2 gap, glm::ivec2 count) {
        grid->gap = gap;
        grid->count = count;
        grid->GridChanged();
        world.Step();  // starts the box
    }

    // A unit cube of soap that the slicer may cut, or a plain box it may not.
    engine::GameObject& Block(glm::vec3 position, bool sliceable) {
        engine::GameObject& go = world.Create("Soap");
        // Both kinds of block are on the masked layer, so the overlap box finds the plain one too
        // and only the Sliceable component tells them apart.
        go.SetLayer(kSoapLayer);
        go.transform().SetLocalPosition(position);
        go.AddComponent<engine::MeshFilter>().sharedMesh =
            engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cube);
        go.AddComponent<engine::BoxCollider>();
        if (sliceable) go.AddComponent<engine::Sliceable>();
        return go;
    }

    // Only Info lines are kept, in the order they were logged, so warnings and errors do not
    // disturb the comparison.
    std::vector<std::string> Said() const {
        std::vector<std::string> said;
        for (const engine::LogLine& line : capture.Lines())
            if (line.level == engine::LogLevel::Info) said.push_back(line.text);
        return said;
    }

    std::vector<engine::Sliceable*> Pieces() {
        world.Step();  // cut objects go at the end of the frame
        std::vector<engine::Sliceable*> pieces;
        engine::World::Current().FindObjectsOfType(pieces);
        return pieces;
    }

    engine::TestWorld world;
    engine::LogCapture capture;
    Grid* grid = nullptr;
    OverlapBox* overlap = nullptr;
    SoapSlicer* slicer = nullptr;
};

// With no soap in the world the box finds nothing, so each line logs a skip between its start and
// its end.
TEST_F(SoapSlicerTest, WalksEveryLineInOrderAndEndsAfterTheLastWithoutAPause) {
    Lines({1, 1}, {3, 2});
    slicer->StartSlice();
    world.StepSeconds(3.0);
    std::vector<std::string> expected;
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i);
        expected.insert(expected.end(), {"TrySlice " + n, "Skip slice " + n, "OnTurnEnd " + n});
    }
    EXPECT_THAT(Said(), ElementsAreArray(expected));
    // The index stops one past the last line, 4, which equals the number of lines.
    EXPECT_EQ(slicer->planeIdx, 5);
}

// The box does find something here, so no skip is logged, but there is nothing to cut either. The
// first line is handled inside StartSlice; the second is still waiting after 0.15 s and done by
// 0.25 s.
TEST_F(SoapSlicerTest, ALineOverNothingSliceableIsPassedWithoutSkippingAndStillPauses) {
    Block({0, 0, 0}, false);
    Lines({1, 1}, {1, 1});
    slicer->StartSlice();
    EXPECT_THAT(Said(), ElementsAre("TrySlice 0", "OnTurnEnd 0"));
    world.StepSeconds(0.15);
    EXPECT_EQ(Said().size(), 2u);
    world.StepSeconds(0.1);
    EXPECT_THAT(Said(), ElementsAre("TrySlice 0", "OnTurnEnd 0", "TrySlice 1", "OnTurnEnd 1"));
}

// The first line finds the whole block, the second finds only the part that spans it, and the
// third crosses all three strips, hence the counts 1, 1 and 3. Three strips halved along z make
// six pieces.
TEST_F(SoapSlicerTest, LaterLinesCutThePartsOfEarlierOnesSoABlockIsDividedAlongBothSets) {
    Block({0, 0, 0}, true);
    Lines({0.5f, 1}, {2, 1});  // across x at -0.25 and 0.25, across z at 0
    slicer->StartSlice();
    world.StepSeconds(1.0);
    EXPECT_THAT(Said(), ElementsAre("TrySlice 0", "Start slice 0, sliced Count 1", "OnTurnEnd 0",
                                    "TrySlice 1", "Start slice 1, sliced Count 1", "OnTurnEnd 1",
                                    "TrySlice 2", "Start slice 2, sliced Count 3", "OnTurnEnd 2"));
    EXPECT_EQ(slicer->slicedQueueCount, 0);
    const std::vector<engine::Sliceable*> pieces = Pieces();
    ASSERT_EQ(pieces.size(), 6u);
    float volume = 0.0f;
    for (const engine::Sliceable* piece : pieces) {
        const glm::vec3 size = piece->gameObject().GetComponent<engine::BoxCollider>()->size();
        volume += size.x * size.y * size.z;
        EXPECT_NEAR(size.z, 0.5f, 1e-5f);
    }
    // The parts must add up to the unit cube again, so no cut loses or doubles soap.
    EXPECT_NEAR(volume, 1.0f, 1e-4f);
}

}  // namespace
