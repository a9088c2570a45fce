/*
 * Gives a soap block with two cube pieces its first cut and measures the deformed meshes. The
 * fixture hangs one shared deformer on both pieces and on the component under test, then runs a
 * frame before the test body starts. From there a test acts by writing slicedCount and letting
 * time pass. It reads the outcome from the enabled flag, the update count and the mesh height of
 * the pieces.
 */
#include "game/feedback/squash_on_cut.h"

#include <gtest/gtest.h>

#include "game/soap/soap.h"
#include "platform/deform/deformable.h"
#include "platform/deform/deformers.h"
#include "platform/render/assets.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_filter.h"
#include "platform/scene/game_object.h"
#include "tests/support/test_world.h"

namespace {

class SquashOnCutTest : public ::testing::Test {
  protected:
    SquashOnCutTest() {
        engine::GameObject& block = world.Create("Jelly");
        block.SetActive(false);  // as authored: everything in place before it wakes
        soap = &block.AddComponent<Soap>();
        deformer = &block.AddComponent<engine::SquashAndStretchDeformer>();
        squash = &block.AddComponent<SquashOnCut>();
        squash->soap = soap;
        squash->deformer = deformer;
        for (int i = 0; i < 2; ++i) {
            engine::GameObject& piece = world.Create("Piece");
            piece.transform().SetParent(&block.transform(), false);
            piece.AddComponent<engine::MeshFilter>().sharedMesh = engine::Assets::FindMesh("Cube");
            auto& deformable = piece.AddComponent<engine::Deformable>();
            deformable.deformers = {deformer};
            // Pieces start switched off, so a piece found enabled later was switched on by the
            // cut.
            deformable.SetEnabled(false);
            pieces.push_back(&deformable);
            squash->pieces.push_back(&deformable);
        }
        block.SetActive(true);
        world.Step();
    }
    // Taken from the mesh the Deformable holds, not from the shared cube, so it follows the
    // squash: 1.0 at rest, less when flattened.
    float Height(int piece) const { return pieces[piece]->mesh()->bounds().size().y; }

    engine::TestWorld world;
    Soap* soap = nullptr;
    engine::SquashAndStretchDeformer* deformer = nullptr;
    SquashOnCut* squash = nullptr;
    std::vector<engine::Deformable*> pieces;
};

TEST_F(SquashOnCutTest, AnUncutBlockStaysAsItIsAndCostsNothing) {
    world.StepSeconds(1.0);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(pieces[i]->enabled());
        EXPECT_EQ(pieces[i]->updateCount(), 0);
        EXPECT_FLOAT_EQ(Height(i), 1.0f);
    }
}

TEST_F(SquashOnCutTest, TheFirstCutFlattensEveryPieceThenItSpringsBackAndStops) {
    soap->slicedCount = 1;
    world.StepSeconds(0.1);       // the squash down takes a tenth of a second
    EXPECT_LT(Height(0), 0.65f);  // flattened together
    EXPECT_TRUE(pieces[0]->enabled());
    EXPECT_FLOAT_EQ(Height(0), Height(1));
    world.StepSeconds(1.0);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(pieces[i]->enabled());
        EXPECT_NEAR(Height(i), 1.0f, 1e-4f);  // at rest again
    }
    // Taken after the motion has ended. A restart by the jump from 1 to 5 would switch the pieces
    // on and push this count up during the next second.
    const int updates = pieces[0]->updateCount();
    soap->slicedCount = 5;  // later cuts do not start it again
    world.StepSeconds(1.0);
    EXPECT_EQ(pieces[0]->updateCount(), updates);
}

}  // namespace
