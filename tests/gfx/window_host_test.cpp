// The window host end to end: the real executable opens its window on a virtual X display,
// plays for a moment and writes what the window shows (SUDSY_WINDOW_SHOT).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/gfx/picture.h"
#include "tests/support/scratch_dir.h"

namespace engine::testing {
namespace {

class WindowHostTest : public ::testing::Test {
  protected:
    ScratchDir scratch;
};

TEST_F(WindowHostTest, AWideWindowShowsThePortraitGameBetweenBars) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string out = (scratch.path() / "window.png").string();
    // Its own data folder, so the run never touches the user's progress.
    const std::string command =
        "XDG_DATA_HOME='" + scratch.path().string() + "' SUDSY_WINDOW_SIZE=600x400 SUDSY_WINDOW_SHOT='" +
        out + "' xvfb-run -a -s '-screen 0 1280x960x24' '" SUDSY_EXECUTABLE "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const Picture p = LoadPicture(out);
    ASSERT_EQ(p.width, 600);
    ASSERT_EQ(p.height, 400);
    // 9:16 at 400 pixels high is 225 wide: black bars of about 187 either side, the game between.
    for (int y : {10, 200, 390}) {
        for (int x : {5, 150, 450, 595}) {
            const unsigned char* px = p.At(x, y);
            EXPECT_EQ(px[0] + px[1] + px[2], 0) << "bar at " << x << "," << y;
        }
        const unsigned char* middle = p.At(300, y);
        EXPECT_GT(middle[0] + middle[1] + middle[2], 150) << "game at 300," << y;
    }
    EXPECT_GT(DistinctColours(p), 20);
}

}  // namespace
}  // namespace engine::testing
