// Pictures the game wrote, read back for the tests that look at them.
#pragma once

#include <string>
#include <vector>

namespace engine::testing {

/// An RGB picture, top row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    const unsigned char* At(int x, int yFromTop) const {
        return &rgb[(static_cast<size_t>(yFromTop) * width + x) * 3];
    }
};

/// The PNG at `path`; an empty picture when it cannot be read.
Picture LoadPicture(const std::string& path);

/// Distinct colours (to 1/16 per channel): a blank frame has one or two.
int DistinctColours(const Picture& picture);

/// True when xvfb-run is there to give a virtual display.
bool HaveXvfb();

}  // namespace engine::testing
