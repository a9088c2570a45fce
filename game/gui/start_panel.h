// StartPanel: the pointing hand and the instruction text of the start panel.
//
// Each time the panel is enabled (each time it is shown) the hand strokes from where it is toward the
// end marker over moveDuration (ease-out-sine), jumps back and strokes again, endlessly; a new enable
// replaces the stroke left from an earlier one, starting from wherever the hand is then.
#pragma once

#include <string>

#include "core/tween_id.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/ui/text.h"

namespace OrvikGUI {

class StartPanel : public engine::Behaviour {
  public:
    /// The pointing hand picture.
    engine::Ref<engine::Transform> hand;
    /// Its world position is the end of the stroke (read at each enable).
    engine::Ref<engine::Transform> handEndPos;
    /// Two labels showing the same instruction.
    engine::Ref<engine::Text> text1;
    engine::Ref<engine::Text> text2;
    /// The instruction.
    std::string text;
    /// Seconds of one stroke.
    float moveDuration = 1.0f;

    /// Copies text into both labels (an authoring command; content sets the labels).
    void SetText();

    void OnEnable() override;
    void OnDestroy() override;

  private:
    TweenID handTween;
};

}  // namespace OrvikGUI
