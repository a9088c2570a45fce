/*
 * Watches the text of a message strip frame by frame while a level start event and the static
 * fever flag are fed to the component under test. The fixture wires a toast to a text and a panel,
 * then steps once so everything starts. Shown gathers the messages that appear, and the tests
 * compare that list with the wording expected.
 */
#include "game/feedback/moment_toasts.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/tween_ext.h"
#include "game/feedback/fever_bar.h"
#include "game/flow/level_info.h"
#include "harvo_runtime/toast.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/support/test_world.h"

namespace {

class MomentToastsTest : public ::testing::Test {
  protected:
    // The flag is static and outlives the world, so it is cleared before the first step and again
    // in the destructor.
    MomentToastsTest() {
        FeverBar::hasFever = false;
        toast.label = &message;
        toast.panel = &world.Create("Strip").AddComponent<engine::RectTransform>();
        world.Step();
    }
    ~MomentToastsTest() override { FeverBar::hasFever = false; }

    /// Steps `seconds`, noting each message the strip puts up (the one it put up just now first).
    std::vector<std::string> Shown(double seconds) {
        std::vector<std::string> said;
        // Catches a message put up before the first frame, while last keeps one already reported
        // by the previous call from being listed twice.
        if (!message.text.empty() && message.text != last) said.push_back(message.text);
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            const std::string before = message.text;
            world.Step();
            if (message.text != before && !message.text.empty()) said.push_back(message.text);
        }
        last = message.text;
        return said;
    }
    std::string last;

    engine::TestWorld world;
    engine::Text& message = world.Create("Message").AddComponent<engine::Text>();
    Toast& toast = world.Create("Toast").AddComponent<Toast>();
    LevelInfo& info = world.Create("Level Info").AddComponent<LevelInfo>();
    MomentToasts& moments = world.Create("Managers").AddComponent<MomentToasts>();
};

TEST_F(MomentToastsTest, TheRunStartTellsWhatIsNewAndEachFullBarIsToldOnce) {
    info.news = "NEW: SLIDING WALLS";
    TweenExt::dispatch(nullptr, LevelStart);
    EXPECT_EQ(Shown(1.0), std::vector<std::string>{"NEW: SLIDING WALLS"});
    world.StepSeconds(2.5);
    FeverBar::hasFever = true;  // full, then draining: still one moment
    EXPECT_EQ(Shown(3.0), std::vector<std::string>{"FEVER READY!"});
    FeverBar::hasFever = false;
    // One frame with the flag down separates the two full bars; without it the flag would look as
    // if it had stayed up.
    world.Step();
    message.text.clear();  // so the same words coming again can be seen
    last.clear();
    FeverBar::hasFever = true;  // full again
    EXPECT_EQ(Shown(1.0), std::vector<std::string>{"FEVER READY!"});
}

TEST_F(MomentToastsTest, ALevelWithNothingNewStartsQuietly) {
    TweenExt::dispatch(nullptr, LevelStart);
    EXPECT_TRUE(Shown(1.0).empty());
}

}  // namespace
