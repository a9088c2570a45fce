// Screen: the size of the drawable area in pixels, which the host reports.
//
// Screen positions are pixels from the bottom-left corner, y up (as Input reports them). Until a
// host says otherwise the screen is a 1080 × 1920 portrait phone.
//
// A phone may cover parts of its screen: a notch or a camera hole at the top, rounded corners,
// the home bar at the bottom. The host reports how far each edge is covered (SetInsets); the
// rest is the safe area, where the game's buttons and labels belong (see SafeArea in
// platform/ui). With no insets the safe area is the whole screen.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

/// How far in from each edge something of the device covers the screen, in pixels.
struct ScreenInsets {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    bool operator==(const ScreenInsets&) const = default;
};

/// A rectangle of the screen in pixels from the bottom-left corner.
struct ScreenArea {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    bool operator==(const ScreenArea&) const = default;
};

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

    /// What hosts call when the covered edges change; a negative or unknown inset counts as 0.
    static void SetInsets(ScreenInsets insets);
    static ScreenInsets insets();
    /// The screen less its insets; at least one pixel each way, whatever the insets claim.
    static ScreenArea safeArea();

    /// Back to 1080 × 1920 with no insets.
    static void Reset();
};

}  // namespace engine
