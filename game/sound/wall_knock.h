// WallKnock: the thud of a wall the fevered knife flings away.
//
// Sits on the wall. Outside fever a wall hit fails the run and WallThud sounds on LevelFail; in
// fever no event is raised, so the wall listens for the knife itself: the first knife volume
// (a SliceCollider) to touch it while its player is in fever plays the clip, once per wall.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"

class WallKnock : public engine::Behaviour {
  public:
    /// What sounds ("Thud" unless authored otherwise); none plays nothing.
    std::shared_ptr<engine::AudioClip> clip = engine::AudioClips::Find("Thud");

    void OnTriggerEnter(engine::Collider& other) override;

  private:
    bool knocked = false;
};
