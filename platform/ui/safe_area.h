// SafeArea: keeps a screen's buttons and labels clear of what covers a phone's screen (a notch,
// rounded corners, the home bar).
//
// On an element whose parent covers the whole screen (a panel on a top-level canvas), it sets
// the element's anchors to the screen's safe area (Screen::safeArea, as fractions of the screen)
// and its offsets to zero, so the element covers exactly the safe area; what hangs from it
// follows, and an element anchored to its top edge stays that far below the notch. It looks again
// whenever the screen's size or insets change: when it wakes, when it is enabled and each Update.
// A background meant to fill the whole screen simply goes without one.
#pragma once

#include "platform/camera/screen.h"
#include "platform/scene/component.h"

namespace engine {

class SafeArea : public Behaviour {
  public:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    void Fit();

    glm::vec2 fittedScreen{0.0f};
    ScreenArea fittedArea;
};

}  // namespace engine
