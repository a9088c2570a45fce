#include "game/soap/soap.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/soap/soap_piece.h"
#include "platform/base/errors.h"
#include "platform/render/material.h"
#include "tests/game/knife/run_rig.h"

namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using Events = std::vector<std::string>;

class SoapTest : public run_test::RunFixture {
  protected:
    /// The events one cut raises.
    Events Cut(SoapPiece& piece) {
        log.events.clear();
        piece.ApplyForce({0, 1, 0});
        return log.events;
    }
};

TEST_F(SoapTest, StartingLinksEveryListedPiece) {
    run_test::SoapBlock block = run_test::BuildSoap(world, {0, 0, 0}, 3);
    for (SoapPiece* piece : block.pieces)
        EXPECT_EQ(piece->soap.Get(), block.soap);
    EXPECT_TRUE(block.soap->firstSlice());
    EXPECT_FALSE(block.soap->allSliced());
}

TEST_F(SoapTest, TheFirstCutAndTheLastAreAnnouncedBeforeTheirSlice) {
    run_test::SoapBlock block = run_test::BuildSoap(world, {0, 0, 0}, 3);
    EXPECT_THAT(Cut(*block.pieces[1]), ElementsAre("FirstSlice", "Sliced"));
    EXPECT_FALSE(block.soap->firstSlice());
    EXPECT_THAT(Cut(*block.pieces[0]), ElementsAre("Sliced"));
    EXPECT_THAT(Cut(*block.pieces[2]), ElementsAre("AllSlice", "Sliced"));
    EXPECT_TRUE(block.soap->allSliced());
    EXPECT_EQ(block.soap->slicedCount, 3);
}

TEST_F(SoapTest, AOnePieceBlockAnnouncesBothAtOnce) {
    run_test::SoapBlock block = run_test::BuildSoap(world, {0, 0, 0}, 1);
    EXPECT_THAT(Cut(*block.pieces[0]), ElementsAre("FirstSlice", "AllSlice", "Sliced"));
}

TEST_F(SoapTest, APieceMissingFromTheListStillCountsAndRepeatsAllSlice) {
    run_test::SoapBlock block = run_test::BuildSoap(world, {0, 0, 0}, 3);
    block.soap->pieces.pop_back();  // piece 2 keeps its link
    Cut(*block.pieces[0]);
    EXPECT_THAT(Cut(*block.pieces[1]), ElementsAre("AllSlice", "Sliced"));
    EXPECT_THAT(Cut(*block.pieces[2]), ElementsAre("AllSlice", "Sliced"));
}

TEST_F(SoapTest, TheBlockGoesDestroyDelayAfterItsFirstCutWhateverFollows) {
    run_test::SoapBlock block = run_test::BuildSoap(world, {0, 0, 0}, 3);
    block.soap->destroyDelay = 1.5f;
    const engine::Ref<engine::GameObject> root(&block.soap->gameObject());
    const engine::Ref<engine::GameObject> piece(&block.pieces[2]->gameObject());
    Cut(*block.pieces[0]);
    world.StepSeconds(1.0);
    Cut(*block.pieces[1]);  // a later cut does not restart the timer
    world.StepSeconds(0.45);
    EXPECT_TRUE(root);
    world.StepSeconds(0.1);
    EXPECT_FALSE(root);
    EXPECT_FALSE(piece);  // uncut pieces go with it
}

TEST_F(SoapTest, AnUntouchedBlockStays) {
    run_test::SoapBlock block = run_test::BuildSoap(world, {0, 0, 0}, 2);
    const engine::Ref<engine::GameObject> root(&block.soap->gameObject());
    world.StepSeconds(5.0);
    EXPECT_TRUE(root);
}

class SoapMaterialTest : public SoapTest {
  protected:
    SoapMaterialTest() {
        for (const char* name : {"Pink", "Mint", "Lemon"})
            block.soap->materials.push_back(std::make_shared<engine::Material>("Lit", name));
    }
    /// Every slot of every piece and of the bottom holds `expected`.
    void ExpectEverywhere(const std::shared_ptr<engine::Material>& expected) {
        for (SoapPiece* piece : block.pieces)
            EXPECT_THAT(run_test::Slots(piece->gameObject()), Each(expected));
        EXPECT_THAT(run_test::Slots(*block.bottom), Each(expected));
    }

    run_test::SoapBlock block = run_test::BuildSoap(world, {0, 0, 0}, 2, true, 2);
};

TEST_F(SoapMaterialTest, NextCyclesThroughTheMaterials) {
    const auto& materials = block.soap->materials;
    for (int expected : {1, 2, 0, 1}) {
        block.soap->Next();
        EXPECT_EQ(block.soap->matIdx, expected);
        ExpectEverywhere(materials[static_cast<size_t>(expected)]);
    }
}

TEST_F(SoapMaterialTest, NextWithoutMaterialsIsAnError) {
    block.soap->materials.clear();
    EXPECT_THROW(block.soap->Next(), engine::OutOfRangeError);
    EXPECT_EQ(block.soap->matIdx, 0);
}

}  // namespace
