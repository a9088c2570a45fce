// CutSound: the soft pop of every cut piece, through an AudioNode, so a run of cuts rises in pitch.
//
// Listens for Sliced from the moment it is created and plays `audioNode` once per piece. The knife
// cuts a whole face of a block in one physics step; popping a dozen notes at the same instant
// would sound as one loud smear, so the pops are spread out, one per `spacing` seconds of real
// time, into a quick rising ripple (a block's 24 pieces in half a second). At most `maxPending` wait; cuts
// beyond that add no pop.
#pragma once

#include <limits>

#include "harvo_runtime/audio_node.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

class CutSound : public engine::Behaviour {
  public:
    /// The node that plays the pop; none plays nothing.
    engine::Ref<AudioNode> audioNode;
    /// Seconds (unscaled) between two pops; 0 plays every cut at once.
    float spacing = 0.02f;
    /// Pops that may wait to be played.
    int maxPending = 24;

    void Awake() override;
    void Update() override;

    /// Pops still waiting.
    int pending() const { return waiting; }

  private:
    void PlayWaiting();

    int waiting = 0;
    // Real seconds banked towards the next pop; a pop is due once it reaches `spacing`.
    float credit = std::numeric_limits<float>::max();
};
