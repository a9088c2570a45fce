// CutSound: the soft pop of every cut piece, through an AudioNode, so a run of cuts rises in pitch.
//
// Listens for Sliced from the moment it is created and plays `audioNode` once per piece.
#pragma once

#include "harvo_runtime/audio_node.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

class CutSound : public engine::Behaviour {
  public:
    /// The node that plays the pop; none plays nothing.
    engine::Ref<AudioNode> audioNode;

    void Awake() override;
};
