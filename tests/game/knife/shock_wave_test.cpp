/*
 * Runs the shock wave in a stepped test world and checks its trail, its cutting volume and where
 * it ends up. The fixture builds a player rig for each test; the tests pulse the wave directly or
 * go through the controller, then let time pass and read the state back.
 */
#include "game/knife/shock_wave.h"

#include <gtest/gtest.h>

#include "game/knife/player_controller.h"
#include "game/knife/slice_collider.h"
#include "game/soap/soap_piece.h"
#include "platform/scene/transform.h"
#include "tests/game/knife/run_rig.h"

namespace {

class ShockWaveTest : public run_test::RunFixture {
  protected:
    bool VolumeOn() const { return rig.waveVolume->gameObject().activeSelf(); }

    run_test::PlayerRig rig = run_test::BuildPlayer(world);
};

TEST_F(ShockWaveTest, WaitsWithItsTrailOff) {
    world.Step();
    EXPECT_FALSE(run_test::TrailEmitting(*rig.shockWave));
    EXPECT_FALSE(VolumeOn());
}

TEST_F(ShockWaveTest, APulseTravelsOffsetAlongLocalZWithItsVolumeOn) {
    rig.shockWave->transform().SetLocalPosition({0, 0, 2});
    rig.shockWave->transform().SetLocalEulerAngles({0, 90, 0});  // local z is world +x
    world.Step();
    rig.shockWave->Pulse();
    EXPECT_TRUE(VolumeOn());
    EXPECT_TRUE(run_test::TrailEmitting(*rig.shockWave));
    world.StepSeconds(0.5);
    EXPECT_TRUE(VolumeOn());
    EXPECT_GT(run_test::TrailPoints(*rig.shockWave), 1);
    world.StepSeconds(0.55);
    // The wave starts at 2 and ends at 7, so a pulse covers 5 units on top of its starting offset.
    // After 0.5 + 0.55 = 1.05 s it is over.
    EXPECT_NEAR(rig.shockWave->transform().localPosition().z, 7.0f, 1e-4f);
    EXPECT_FALSE(VolumeOn());
    EXPECT_FALSE(run_test::TrailEmitting(*rig.shockWave));
    EXPECT_EQ(run_test::TrailPoints(*rig.shockWave), 0);
}

TEST_F(ShockWaveTest, TheWaveCutsLikeTheKnife) {
    run_test::SoapBlock block = run_test::BuildSoap(world, {0, 0, 3}, 3);
    rig.controller->ShockWave();
    world.StepSeconds(1.1);
    for (SoapPiece* piece : block.pieces)
        EXPECT_TRUE(piece->sliced) << piece->gameObject().name;
    EXPECT_EQ(log.Count("Sliced"), 3);
}

}  // namespace
