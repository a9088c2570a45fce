// The shot command end to end: the real executable draws the start of level 1 into a PNG, once
// through EGL without any display and once on a hidden window under a virtual X display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/gfx/picture.h"
#include "tests/support/scratch_dir.h"

namespace {

using engine::testing::DistinctColours;
using engine::testing::HaveXvfb;
using engine::testing::LoadPicture;
using engine::testing::Picture;

class ShotTest : public ::testing::Test {
  protected:
    engine::testing::ScratchDir scratch;
    std::string Take(const std::string& prefix, const std::string& name) {
        const std::string out = (scratch.path() / name).string();
        const std::string command = prefix +
                                    " '" SUDSY_EXECUTABLE "' shot --level 1 --at 0.5 --size 180x320 --out '" +
                                    out + "' > /dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return out;
    }
    void ExpectAGameFrame(const std::string& path) {
        const Picture p = LoadPicture(path);
        ASSERT_EQ(p.width, 180);
        ASSERT_EQ(p.height, 320);
        EXPECT_GT(DistinctColours(p), 20) << "the frame is blank";
        // The far end of the level (soft horizon) and the track under the knife differ clearly.
        const auto at = [&](int x, int yFromTop) {
            return &p.rgb[(static_cast<size_t>(yFromTop) * p.width + x) * 3];
        };
        const unsigned char* top = at(90, 2);
        const unsigned char* bottom = at(90, 300);
        EXPECT_GT(std::abs(top[0] - bottom[0]) + std::abs(top[1] - bottom[1]) + std::abs(top[2] - bottom[2]),
                  60);
    }
};

TEST_F(ShotTest, DrawsTheLevelWithoutADisplay) {
    const std::string out = Take("env -u DISPLAY -u WAYLAND_DISPLAY", "egl.png");
    ExpectAGameFrame(out);
}

TEST_F(ShotTest, DrawsTheLevelOnAHiddenWindowUnderXvfb) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string out =
        Take("SUDSY_SHOT_CONTEXT=window xvfb-run -a -s '-screen 0 1280x960x24'", "window.png");
    ExpectAGameFrame(out);
}

TEST_F(ShotTest, TheStartPanelShowsItsTextUnderXvfb) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
#if !SUDSY_SHOT_DRAWS_UI
    GTEST_SKIP() << "this build has no UI renderer, so no panel text is drawn";
#endif
    const Picture p =
        LoadPicture(Take("SUDSY_SHOT_CONTEXT=window xvfb-run -a -s '-screen 0 1280x960x24'", "start.png"));
    ASSERT_EQ(p.width, 180);
    // The start panel's "HOLD TO CUT" pill sits across the middle of the lower half: white letters
    // on a dark pill, where the scene alone has only the track's lavender.
    int white = 0, total = 0;
    for (int y = p.height * 62 / 100; y < p.height * 71 / 100; ++y)
        for (int x = p.width * 20 / 100; x < p.width * 80 / 100; ++x, ++total) {
            const unsigned char* px = &p.rgb[(static_cast<size_t>(y) * p.width + x) * 3];
            if (px[0] > 235 && px[1] > 235 && px[2] > 235) ++white;
        }
    EXPECT_GT(white, total / 50) << "no text pixels in the start button: " << white << " of " << total;
}

}  // namespace
