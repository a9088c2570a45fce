#include "platform/camera/screen.h"

#include <string>

#include "platform/base/log.h"
#include "platform/base/process_reset.h"

namespace engine {

namespace {
int screenWidth = Screen::kDefaultWidth;
int screenHeight = Screen::kDefaultHeight;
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
    if (width < 1 || height < 1) {
        LogError("Screen::SetResolution(" + std::to_string(width) + ", " + std::to_string(height) +
                 "): the screen needs at least one pixel each way");
        return;
    }
    screenWidth = width;
    screenHeight = height;
}

void Screen::Reset() {
    screenWidth = kDefaultWidth;
    screenHeight = kDefaultHeight;
}

}  // namespace engine

namespace {
// The default screen size until the host gives its own.
[[maybe_unused]] const bool kResetsScreen =
    engine::AddProcessReset("screen", [] { engine::Screen::Reset(); });
}  // namespace
