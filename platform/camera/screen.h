// Screen: the size of the drawable area in pixels, which the host reports.
//
// Screen positions are pixels from the bottom-left corner, y up (as Input reports them). Until a
// host says otherwise the screen is a 1080 × 1920 portrait phone.
#pragma once

namespace engine {

class Screen {
  public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    static int width();
    static int height();
    /// Width over height.
    static float aspect();
    /// What hosts call when the drawable size changes; sizes below 1 pixel are refused with an error.
    static void SetResolution(int width, int height);
    /// Back to 1080 × 1920.
    static void Reset();
};

}  // namespace engine
