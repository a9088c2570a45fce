/*
 * Holds the process-wide screen size and edge insets, and works out the safe area from them on
 * request. The host's setters filter their input, and a registered process reset restores the
 * defaults between runs.
 */
#include "platform/camera/screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/log.h"
#include "platform/base/process_reset.h"

namespace engine {

namespace {
int screenWidth = Screen::kDefaultWidth;
int screenHeight = Screen::kDefaultHeight;
ScreenInsets screenInsets;

float Inset(float pixels) {
    // The finite test turns infinities into 0 as well as NaN.
    return std::isfinite(pixels) && pixels > 0.0f ? pixels : 0.0f;
}

// The part of [0, size] left between the two insets; never less than one pixel.
void Between(float size, float low, float high, float& from, float& to) {
    // An oversized low inset stops one pixel short of the far edge: size 100 with low 150 gives 99
    // to 100. The low side wins when the two overlap: low 10 and high 95 give 10 to 11.
    from = std::min(low, size - 1.0f);
    to = std::max(from + 1.0f, size - high);
}
}  // namespace

int Screen::width() {
    return screenWidth;
}

int Screen::height() {
    return screenHeight;
}

float Screen::aspect() {
    return static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
}

void Screen::SetResolution(int width, int height) {
    // A refused size leaves both old values in place, so the height stays above zero for the
    // division in aspect().
    if (width < 1 || height < 1) {
        LogError("Screen::SetResolution(" + std::to_string(width) + ", " + std::to_string(height) +
                 "): the screen needs at least one pixel each way");
        return;
    }
    screenWidth = width;
    screenHeight = height;
}

void Screen::SetInsets(ScreenInsets insets) {
    // Insets are not fitted to the current size here; safeArea() does that, so size and insets may
    // be set in either order.
    screenInsets = {Inset(insets.left), Inset(insets.top), Inset(insets.right), Inset(insets.bottom)};
}

ScreenInsets Screen::insets() {
    return screenInsets;
}

ScreenArea Screen::safeArea() {
    ScreenArea area;
    Between(static_cast<float>(screenWidth), screenInsets.left, screenInsets.right, area.min.x, area.max.x);
    // With y running up, the bottom inset is the low side and the top inset the high one.
    Between(static_cast<float>(screenHeight), screenInsets.bottom, screenInsets.top, area.min.y, area.max.y);
    return area;
}

void Screen::Reset() {
    screenWidth = kDefaultWidth;
    screenHeight = kDefaultHeight;
    screenInsets = {};
}

}  // namespace engine

namespace {
// The default screen size until the host gives its own.
[[maybe_unused]] const bool kResetsScreen =
    engine::AddProcessReset("screen", [] { engine::Screen::Reset(); });
}  // namespace
