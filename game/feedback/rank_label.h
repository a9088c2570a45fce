// RankLabel: the text label raised at the player on a block's last cut.
//
// Show fades the text in from transparent (0.2 s, linear) while it rises 2 units from its
// recorded local position (0.2 s, ease-out-cubic). It then stays shown until the next Show
// replays it, or until Hide clears it (the end of a run, so no word hangs over the end panels).
#pragma once

#include <glm/vec3.hpp>

#include "core/tween_id.h"
#include "platform/scene/component.h"

namespace engine {
class TextMesh;
}

class RankLabel : public engine::Behaviour {
  public:
    /// The 3D text label, normally a child of this object (authored, with its text).
    engine::Ref<engine::TextMesh> textMesh;

    /// The text's local position recorded when the component starts.
    glm::vec3 startPos{0.0f};
    TweenID alphaTween;
    TweenID moveYTween;

    /// Snaps the text to transparent at startPos and replays the fade-in and the rise.
    void Show();
    /// Stops the fade and the rise and leaves the text transparent.
    void Hide();

    void Start() override;
};
