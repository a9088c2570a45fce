/*
 * Checks what a single soap piece does when it is touched. ApplyForce frees the frozen body,
 * pushes it, marks the piece as cut, adds to the score and raises the block's events, and the
 * tests read each of these results back from the body, ScoreManager, the event log and the haptics
 * count. The fixture supplies the world, the log and a three-piece block that is built anew for
 * each test.
 */
#include "game/soap/soap_piece.h"

#include <cmath>
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/cool_down.h"
#include "game/feedback/player_taptic.h"
#include "game/flow/score_manager.h"
#include "game/soap/soap.h"
#include "platform/base/errors.h"
#include "platform/haptics/haptics.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "tests/game/knife/run_rig.h"

namespace {

using engine::RigidbodyConstraints;

class SoapPieceTest : public run_test::RunFixture {
  protected:
    // Built before each test body runs. Tests that need other blocks place them at negative x,
    // apart from this one.
    run_test::SoapBlock block = run_test::BuildSoap(world, {2, 0, 5}, 3);
};

// The object stays inactive until its place, scale and box are set, so the piece wakes with the
// final values. The centre must include the scale: x is 1 + 2 * 0.5 = 2.
TEST_F(SoapPieceTest, RecordsTheWorldCentreOfItsBox) {
    engine::GameObject& go = world.Create("Offset Piece");
    go.SetActive(false);
    go.transform().SetLocalPosition({1, 2, 3});
    go.transform().SetLocalScale(glm::vec3(2.0f));
    go.AddComponent<engine::BoxCollider>().SetCenter({0.5f, 0, 0});
    SoapPiece& piece = go.AddComponent<SoapPiece>();
    go.SetActive(true);
    EXPECT_EQ(piece.center, glm::vec3(2, 2, 3));
}

// The second push still adds velocity, from (1, 2, 0) to (2, 4, 0), while score, event and count
// stay at one. The cut is guarded by the sliced flag, the push is not.
TEST_F(SoapPieceTest, EveryTouchPushesButOnlyTheFirstCuts) {
    SoapPiece& piece = *block.pieces[0];
    engine::Rigidbody& body = *block.bodies[0];
    body.SetUseGravity(false);
    piece.ApplyForce({1, 2, 0});
    EXPECT_TRUE(piece.sliced);
    EXPECT_EQ(body.constraints(), RigidbodyConstraints::None);
    EXPECT_EQ(body.velocity(), glm::vec3(1, 2, 0));
    piece.ApplyForce({1, 2, 0});
    EXPECT_EQ(body.velocity(), glm::vec3(2, 4, 0));
    EXPECT_EQ(ScoreManager::totalScore, 1);
    EXPECT_EQ(log.Count("Sliced"), 1);
    EXPECT_EQ(block.soap->slicedCount, 1);
}

TEST_F(SoapPieceTest, TheCutSpinsThePieceAWholeNumberOfDegreesAboutItsCentre) {
    // Forty pieces sample many turns in one run.
    run_test::SoapBlock many = run_test::BuildSoap(world, {-3, 0, 0}, 40);
    for (SoapPiece* piece : many.pieces) {
        SCOPED_TRACE(piece->gameObject().name);
        const glm::vec3 centre = piece->center;
        const glm::quat before = piece->transform().rotation();
        // A zero force still cuts and turns the piece but gives it no speed.
        piece->ApplyForce({0, 0, 0});
        const glm::vec3 boxCentre = piece->transform().TransformPoint(glm::vec3(0.0f));
        EXPECT_NEAR(glm::distance(boxCentre, centre), 0.0f, 1e-4f);
        // The turn's angle is 0..359 degrees or its complement; either way a whole number.
        const float degrees = glm::degrees(glm::angle(piece->transform().rotation() * glm::inverse(before)));
        EXPECT_NEAR(degrees, std::round(degrees), 0.05f);
        // 359 plus the tolerance, so a full turn of 360 does not pass.
        EXPECT_LE(degrees, 359.05f);
    }
}

TEST_F(SoapPieceTest, LoosePiecesFlyThroughEachOtherButNotThroughStandingOnes) {
    struct Case {
        bool neighbourLoose;
        bool passes;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.neighbourLoose ? "loose neighbour" : "standing neighbour");
        run_test::SoapBlock row = run_test::BuildSoap(world, {-6, 0, 0}, 2);
        for (engine::Rigidbody* body : row.bodies)
            body->SetUseGravity(false);
        // The zero push loosens the neighbour and leaves it standing in the way.
        if (c.neighbourLoose) row.pieces[1]->ApplyForce({0, 0, 0});
        row.pieces[0]->ApplyForce({0, 0, 4});
        world.Step(30);  // half a second: two units unhindered
        const float travelled = row.pieces[0]->transform().position().z - row.pieces[0]->center.z;
        if (c.passes)
            EXPECT_GT(travelled, 1.5f);
        else
            EXPECT_LT(travelled, 1.0f);
        // Destruction waits for the end of the frame, so a step must follow before the next row is
        // built in the same place.
        engine::Destroy(row.soap->gameObject());
        world.Step();
    }
}

// The missing link must throw before any state changes: the piece stays uncut and frozen, and
// nothing is scored or announced.
TEST_F(SoapPieceTest, APieceWithoutABlockFailsBeforeItIsCutAndStaysFrozen) {
    SoapPiece& piece = *block.pieces[0];
    piece.soap = nullptr;
    EXPECT_THROW(piece.ApplyForce({0, 5, 0}), engine::NullReferenceError);
    EXPECT_FALSE(piece.sliced);
    EXPECT_EQ(block.bodies[0]->constraints(), RigidbodyConstraints::FreezeAll);
    EXPECT_EQ(ScoreManager::totalScore, 0);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(SoapPieceTest, ABurstOfCutsPulsesOncePerCooldown) {
    engine::GameObject& feedback = world.Create("Taptic");
    feedback.AddComponent<PlayerTaptic>().coolDown = &feedback.AddComponent<CoolDown>();
    // No step runs between the three cuts, so they all fall within one cooldown.
    for (SoapPiece* piece : block.pieces)
        piece->ApplyForce({0, 1, 0});
    EXPECT_EQ(engine::Haptics::PulseCount(engine::HapticStrength::Medium), 1);
}

TEST_F(SoapPieceTest, CuttingWithoutATapticIsSilent) {
    for (SoapPiece* piece : block.pieces)
        piece->ApplyForce({0, 1, 0});
    EXPECT_EQ(engine::Haptics::PulseCount(), 0);
    EXPECT_EQ(ScoreManager::totalScore, 3);
}

TEST_F(SoapPieceTest, SetMatFillsEverySlot) {
    run_test::SoapBlock coloured = run_test::BuildSoap(world, {-3, 0, 0}, 1, true, 3);
    const auto mint = std::make_shared<engine::Material>("Lit", "Mint");
    coloured.pieces[0]->SetMat(mint);
    // ElementsAre also fixes the number of slots at three.
    EXPECT_THAT(run_test::Slots(coloured.pieces[0]->gameObject()), ::testing::ElementsAre(mint, mint, mint));
}

}  // namespace
