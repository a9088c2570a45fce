/*
 * Checks how a soap block keeps track of its pieces: the events it raises as they are cut, the
 * delayed removal of the whole block, the early removal of cut pieces that no view can show, and
 * the cycling of materials. Each cut goes in through SoapPiece::ApplyForce, which reports to the
 * block over the link made when the block starts. Events are read from the fixture's log, and
 * lifetimes through engine::Ref handles, which turn false once their object is destroyed.
 */
#include "game/soap/soap.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "game/soap/soap_piece.h"
#include "platform/base/errors.h"
#include "platform/camera/camera.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "tests/game/knife/run_rig.h"

namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using Events = std::vector<std::string>;

class SoapTest : public run_test::RunFixture {
  protected:
    /// The events one cut raises.
    Events Cut(SoapPiece& piece) {
        // Cleared first, so the result holds this cut's events and none from earlier ones.
        log.events.clear();
        piece.ApplyForce({0, 1, 0});
        return log.events;
    }
};

// The link is what lets a piece report its cut. Before any cut firstSlice() is true, meaning that
// the first one is still to come.
TEST_F(SoapTest, StartingLinksEveryListedPiece) {
    run_test::SoapBlock block = run_test::BuildSoap(world, {0, 0, 0}, 3);
    for (SoapPiece* piece : block.pieces)
        EXPECT_EQ(piece->soap.Get(), block.soap);
    EXPECT_TRUE(block.soap->firstSlice());
    EXPECT_FALSE(block.soap->allSliced());
}

// The middle piece goes first to show that the count matters and not the place in the list. With
// three pieces, count 1 adds FirstSlice, count 2 adds nothing and count 3 adds AllSlice, each time
// ahead of Sliced.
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

// The list is down to two entries, so AllSlice comes at count 2. Piece 2 still reports through its
// link and takes the count to 3, past the list's length, and AllSlice is raised again.
TEST_F(SoapTest, APieceMissingFromTheListStillCountsAndRepeatsAllSlice) {
    run_test::SoapBlock block = run_test::BuildSoap(world, {0, 0, 0}, 3);
    block.soap->pieces.pop_back();  // piece 2 keeps its link
    Cut(*block.pieces[0]);
    EXPECT_THAT(Cut(*block.pieces[1]), ElementsAre("AllSlice", "Sliced"));
    EXPECT_THAT(Cut(*block.pieces[2]), ElementsAre("AllSlice", "Sliced"));
}

// With a delay of 1.5 s, the block is still there 1.45 s after the first cut and gone at 1.55 s.
// Had the second cut at 1.0 s restarted the timer, it would have lasted until 2.5 s.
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

// The timer starts with the first cut, so without one the block has no end.
TEST_F(SoapTest, AnUntouchedBlockStays) {
    run_test::SoapBlock block = run_test::BuildSoap(world, {0, 0, 0}, 2);
    const engine::Ref<engine::GameObject> root(&block.soap->gameObject());
    world.StepSeconds(5.0);
    EXPECT_TRUE(root);
}

// ---- Cut pieces that leave every view ----

class SoapOutOfViewTest : public SoapTest {
  protected:
    /// The level's normal view of a knife at the origin: 7 up, 8 behind, looking down 28 degrees.
    void AddCamera() {
        engine::GameObject& g = world.Create("Main Camera");
        g.tag = "MainCamera";
        g.transform().SetLocalPosition({0, 7, -8});
        g.transform().SetLocalRotation(glm::angleAxis(glm::radians(28.0f), glm::vec3(1, 0, 0)));
        g.AddComponent<engine::Camera>();
        // The ground the shadows fall on.
        ground = &world.Create("Ground");
        // The block looks for a ground to know where shadows can land; with none it removes no
        // piece early.
        ground->isStatic = true;
        ground->transform().SetLocalPosition({0, -3, 0});
        ground->AddComponent<engine::MeshRenderer>();
    }
    /// Cuts `piece` and puts it far under the camera, behind it, where nothing brings it back.
    void CutAndDrop(SoapPiece& piece) {
        Cut(piece);
        // Well below the ground at y = -3 and behind the camera at z = -8.
        piece.transform().SetPosition({0, -30, -20});
    }
    /// Enough frames for the block to look at its pieces.
    void Look() { world.Step(Soap::kCheckFrames + 1); }

    engine::GameObject* ground = nullptr;
};

// The removed piece's entry stays in the list as an empty reference, so the list keeps its length
// of three. That is why the second cut raises only Sliced and AllSlice waits for the third.
TEST_F(SoapOutOfViewTest, ACutPieceOutOfEveryViewGoesAtOnceAndItsPlaceReadsEmpty) {
    AddCamera();
    run_test::SoapBlock block = run_test::BuildSoap(world, {0, 0, 0}, 3);
    const engine::Ref<engine::GameObject> gone(&block.pieces[0]->gameObject());
    const engine::Ref<engine::Rigidbody> body(block.bodies[0]);
    const engine::Ref<engine::GameObject> root(&block.soap->gameObject());
    CutAndDrop(*block.pieces[0]);
    Look();
    EXPECT_FALSE(gone);
    EXPECT_FALSE(body);  // with its body, out of the physics
    EXPECT_FALSE(block.soap->pieces[0]);
    // The rest of the block, the timer and the count go on as before.
    EXPECT_TRUE(root);
    EXPECT_TRUE(block.soap->pieces[1]);
    EXPECT_EQ(block.soap->slicedCount, 1);
    EXPECT_THAT(Cut(*block.pieces[1]), ElementsAre("Sliced"));
    EXPECT_THAT(Cut(*block.pieces[2]), ElementsAre("AllSlice", "Sliced"));
    // The timer has been running since the first cut, so a full delay counted from here is more
    // than enough.
    world.StepSeconds(block.soap->destroyDelay);
    EXPECT_FALSE(root);
}

// Two rules are checked together: an uncut piece stays however far out of view it is, and a cut
// piece above the picture stays because gravity can bring it back into view.
TEST_F(SoapOutOfViewTest, PiecesInViewAndUncutPiecesStay) {
    AddCamera();
    run_test::SoapBlock seen = run_test::BuildSoap(world, {0, 0, 0}, 2);
    run_test::SoapBlock away = run_test::BuildSoap(world, {0, -30, -20}, 2);
    Cut(*seen.pieces[0]);  // thrown up in front of the camera
    Cut(*away.pieces[0]);  // far out of view, but its block's other piece stands uncut
    away.pieces[0]->transform().SetPosition({0, 20, 10});  // above the picture: it falls back in
    Look();
    for (SoapPiece* piece : {seen.pieces[0], seen.pieces[1], away.pieces[0], away.pieces[1]})
        EXPECT_TRUE(engine::Ref<SoapPiece>(piece)) << piece->gameObject().name;
}

TEST_F(SoapOutOfViewTest, WithoutAGroundAShadowCouldFallAnywhere) {
    AddCamera();
    run_test::SoapBlock block = run_test::BuildSoap(world, {0, 0, 0}, 2);
    // Removed at once rather than at the end of the frame, so the ground is already gone when the
    // block next looks at its pieces.
    engine::DestroyImmediate(*ground);
    CutAndDrop(*block.pieces[0]);
    Look();
    EXPECT_TRUE(block.soap->pieces[0]);
}

// AddCamera is left out on purpose. With no view to judge by, the dropped piece must stay until
// the block's own timer ends.
TEST_F(SoapOutOfViewTest, WithoutACameraNothingGoesEarly) {
    run_test::SoapBlock block = run_test::BuildSoap(world, {0, 0, 0}, 2);
    CutAndDrop(*block.pieces[0]);
    Look();
    EXPECT_TRUE(block.soap->pieces[0]);
}

class SoapMaterialTest : public SoapTest {
  protected:
    // Members are initialised before the constructor's body runs, so the block already exists when
    // its materials are added.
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

    // Two pieces and a bottom, with two material slots on each piece.
    run_test::SoapBlock block = run_test::BuildSoap(world, {0, 0, 0}, 2, true, 2);
};

// The index starts at 0 and moves before the material is applied, so three materials give 1, 2,
// then back to 0, then 1.
TEST_F(SoapMaterialTest, NextCyclesThroughTheMaterials) {
    const auto& materials = block.soap->materials;
    for (int expected : {1, 2, 0, 1}) {
        block.soap->Next();
        EXPECT_EQ(block.soap->matIdx, expected);
        ExpectEverywhere(materials[static_cast<size_t>(expected)]);
    }
}

// The list still holds an empty entry for the destroyed piece. Next must step over it and go on to
// the pieces that remain.
TEST_F(SoapMaterialTest, NextPassesOverAPieceThatHasGone) {
    engine::DestroyImmediate(block.pieces[0]->gameObject());
    block.soap->Next();
    EXPECT_THAT(run_test::Slots(block.pieces[1]->gameObject()), Each(block.soap->materials[1]));
}

TEST_F(SoapMaterialTest, NextWithoutMaterialsIsAnError) {
    block.soap->materials.clear();
    EXPECT_THROW(block.soap->Next(), engine::OutOfRangeError);
    // The failed call leaves the index where it was.
    EXPECT_EQ(block.soap->matIdx, 0);
}

}  // namespace
