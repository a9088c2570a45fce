/*
 * Hands the content loader one table that pairs each ease name with its Ease value, so that
 * content can choose a curve by name. Nothing is kept here; the registry receives the whole table
 * in a single call.
 */
#include "platform/tween/tween_components.h"

#include "platform/content/component_registry.h"
#include "platform/tween/ease.h"

namespace engine {

void RegisterTweenComponents() {
    // Each name is paired with its value, so the order of rows doesn't matter here, unlike in
    // EaseName, which finds names by position. The spellings match EaseName's, but the two tables
    // are separate: a curve added to Ease needs a row here, a name there and a case in EaseShape.
    ComponentRegistry::RegisterEnum<Ease>("Ease", {{"Linear", Ease::Linear},
                                                   {"InQuad", Ease::InQuad},
                                                   {"OutQuad", Ease::OutQuad},
                                                   {"InOutQuad", Ease::InOutQuad},
                                                   {"InCubic", Ease::InCubic},
                                                   {"OutCubic", Ease::OutCubic},
                                                   {"InOutCubic", Ease::InOutCubic},
                                                   {"InQuart", Ease::InQuart},
                                                   {"OutQuart", Ease::OutQuart},
                                                   {"InOutQuart", Ease::InOutQuart},
                                                   {"InQuint", Ease::InQuint},
                                                   {"OutQuint", Ease::OutQuint},
                                                   {"InOutQuint", Ease::InOutQuint},
                                                   {"InSine", Ease::InSine},
                                                   {"OutSine", Ease::OutSine},
                                                   {"InOutSine", Ease::InOutSine},
                                                   {"InExpo", Ease::InExpo},
                                                   {"OutExpo", Ease::OutExpo},
                                                   {"InOutExpo", Ease::InOutExpo},
                                                   {"InCirc", Ease::InCirc},
                                                   {"OutCirc", Ease::OutCirc},
                                                   {"InOutCirc", Ease::InOutCirc},
                                                   {"InBounce", Ease::InBounce},
                                                   {"OutBounce", Ease::OutBounce},
                                                   {"InOutBounce", Ease::InOutBounce},
                                                   {"InBack", Ease::InBack},
                                                   {"OutBack", Ease::OutBack},
                                                   {"InOutBack", Ease::InOutBack},
                                                   {"InElastic", Ease::InElastic},
                                                   {"OutElastic", Ease::OutElastic},
                                                   {"InOutElastic", Ease::InOutElastic},
                                                   {"Shake", Ease::Shake}});
}

}  // namespace engine
