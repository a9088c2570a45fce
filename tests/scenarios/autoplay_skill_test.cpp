// The bot's skills on the real level kit: a perfect bot lifts at the last safe moment before every
// wall; a human-like one lifts a lead drawn for each wall ahead of it, as its skill says, and its
// runs repeat for a seed.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/autoplay.h"
#include "app/built_in_components.h"
#include "core/event_bus.h"
#include "game/knife/player_controller.h"
#include "game/knife/player_movement.h"
#include "platform/content/scene_loader.h"
#include "platform/input/input.h"
#include "platform/render/asset_library.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "tests/support/test_world.h"

namespace {

// Soap up to a wall at z 40, more soap after it, and the finish; played at the pace PACE.
const char* kOneWall = R"({"objects": [
  {"name": "Level Info", "components": [{"type": "LevelInfo", "fields": {"number": 1, "normalSpeed": PACE}}]},
  {"prefab": "prefabs/level_kit.json", "name": "Level Kit"},
  {"name": "Track", "static": true, "transform": {"position": [0, -0.5, 40], "scale": [5, 1, 90]},
   "components": [{"type": "BoxCollider"}]},
  {"prefab": "prefabs/soap/bar_pink.json", "name": "Soap 1", "transform": {"position": [0, 0, 30]}},
  {"prefab": "prefabs/soap/bar_mint.json", "name": "Soap 2", "transform": {"position": [0, 0, 35]}},
  {"prefab": "prefabs/walls/plain.json", "name": "Wall", "transform": {"position": [0, 1.25, 40]}},
  {"prefab": "prefabs/soap/bar_sky.json", "name": "Soap 3", "transform": {"position": [0, 0, 45]}},
  {"prefab": "prefabs/finish.json", "name": "Finish", "transform": {"position": [0, 0, 60]}}
]})";

struct Lift {
    double lead = 0.0;  // seconds between the release and the knife's front reaching the wall
    bool failed = false;
};

class AutoplaySkillTest : public ::testing::Test {
  protected:
    void SetUp() override { RegisterBuiltInComponents(); }

    /// One run of the level by `bot` at `pace` units per second: when it let go before the wall,
    /// and whether it hit it.
    Lift Play(Autoplay& bot, float pace = 7.0f) {
        world.Restart();
        EXPECT_TRUE(engine::LoadAssetLibrary("assets.json").ok());
        bool failed = false;
        LeanEventBus::SetDispatchObserver([&](LeanEvent e, const std::any&) { failed |= e == LevelFail; });
        std::string level = kOneWall;
        level.replace(level.find("PACE"), 4, std::to_string(pace));
        EXPECT_TRUE(engine::LoadSceneDocument(nlohmann::ordered_json::parse(level), "one_wall.json").ok());
        bot.OnSceneLoaded();
        Lift lift;
        bool held = false;
        for (int frame = 0; frame < 60 * 12 && !failed; ++frame) {
            bot.Step(world.headless().hostTime());
            world.Step();
            auto* controller = world.world().FindObjectOfType<PlayerController>();
            const bool down = engine::Input::GetMouseButton(0);
            if (held && !down && controller && controller->enabled()) {
                // The knife's volume reaches 0.25 ahead of the player; the wall's face is 0.2 before z 40.
                const float gap = 39.8f - (controller->transform().position().z + 0.25f);
                if (gap > 0.0f && gap < 8.0f && lift.lead == 0.0)
                    lift.lead = gap / controller->movement->speed;
            }
            held = down;
        }
        LeanEventBus::SetDispatchObserver(nullptr);
        lift.failed = failed;
        return lift;
    }

    engine::TestWorld world;
};

TEST_F(AutoplaySkillTest, APerfectBotLiftsAtTheLastSafeMomentAndNeverHitsTheWall) {
    Autoplay bot;
    const Lift lift = Play(bot);
    EXPECT_FALSE(lift.failed);
    EXPECT_GT(lift.lead, 0.0);
    EXPECT_LT(lift.lead, 0.12);  // two frames and a hair
}

TEST_F(AutoplaySkillTest, AHumanLikeBotLiftsTheLeadItsSkillAimsAtWithItsSpread) {
    for (const std::string name : {"good", "casual"}) {
        SCOPED_TRACE(name);
        const AutoplaySkill skill = AutoplaySkill::Named(name);
        std::vector<double> leads;
        int failures = 0;
        for (unsigned long long seed = 1; seed <= 40; ++seed) {
            Autoplay bot(skill, seed);
            const Lift lift = Play(bot);
            if (lift.failed) {
                ++failures;
            } else {
                leads.push_back(lift.lead);
            }
        }
        ASSERT_GE(leads.size(), 30u);
        double mean = 0.0, spread = 0.0;
        for (double lead : leads)
            mean += lead / leads.size();
        for (double lead : leads)
            spread += (lead - mean) * (lead - mean) / leads.size();
        spread = std::sqrt(spread);
        // Runs that drew too short a lead hit the wall and are left out, so the mean sits a little high.
        EXPECT_NEAR(mean, skill.lead, 0.05) << failures << " hit the wall";
        EXPECT_NEAR(spread, skill.leadSpread, 0.03);
        EXPECT_LT(failures, 8);
    }
}

TEST_F(AutoplaySkillTest, AFasterPacePressesACasualPlayerIntoMoreLateLifts) {
    const AutoplaySkill casual = AutoplaySkill::Named("casual");
    int atSeven = 0, atEleven = 0;
    for (unsigned long long seed = 1; seed <= 40; ++seed) {
        Autoplay first(casual, seed), second(casual, seed);
        atSeven += Play(first, 7.0f).failed;
        atEleven += Play(second, 11.0f).failed;
    }
    // At 11 units per second the spread of the aim nearly trebles: one lift in ten or more is late.
    EXPECT_LE(atSeven, 2);
    EXPECT_GE(atEleven, 4);
    // The perfect bot is not pressed.
    Autoplay perfect;
    EXPECT_FALSE(Play(perfect, 11.0f).failed);
}

TEST_F(AutoplaySkillTest, AHumanLikeRunRepeatsForItsSeed) {
    const AutoplaySkill casual = AutoplaySkill::Named("casual");
    Autoplay first(casual, 11), again(casual, 11), other(casual, 12);
    const Lift a = Play(first), b = Play(again), c = Play(other);
    EXPECT_EQ(a.lead, b.lead);
    EXPECT_NE(a.lead, c.lead);
}

}  // namespace
