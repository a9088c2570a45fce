// AutoFacing: turns its object smoothly toward where its LastPos says it is going.
//
// While the tracked displacement is at least 0.1 long, the world rotation eases toward the look
// rotation along it (fraction frame time x lerpSpeed per frame); below that the object keeps its
// last heading, so it does not spin on the spot while standing or creeping.
#pragma once

#include "harvo_runtime/last_pos.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

class AutoFacing : public engine::Behaviour {
  public:
    /// The tracker whose direction is followed (usually on the same object).
    engine::Ref<LastPos> lastPos;
    /// Turning rate, per second.
    float lerpSpeed = 10.0f;

    void Update() override;
};
