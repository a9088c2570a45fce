// LevelTrigger: runs the calls a level designer bound to it, at one moment of the level.
//
// The moment (`when`): the level's start (this component's first frame), a bus event (`event`,
// whatever data it carries), or the player coming within `distance` of this object along the
// track (world z, the player's position against this object's). With `once` the calls run the
// first time only; otherwise at every event, and for PlayerNear once per approach. This is how a
// level starts the motion helpers, shader effects, countdowns and eruptions it places: the calls
// are authored (`actions`, a callback list), the trigger knows nothing of what they do.
#pragma once

#include "core/lean_event.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/ui/callback_list.h"

namespace engine {
class Transform;
}

/// When a LevelTrigger fires.
enum class TriggerWhen { Start, Event, PlayerNear };

class LevelTrigger : public engine::Behaviour {
  public:
    TriggerWhen when = TriggerWhen::PlayerNear;
    /// The event that fires an Event trigger.
    LeanEvent event = LevelStart;
    /// World units along z between the player and this object that fire a PlayerNear trigger.
    float distance = 12.0f;
    /// Fire the first time only.
    bool once = true;
    /// What to run (authored).
    engine::CallbackList actions;

    /// Runs the calls (an authoring command too); with `once`, only the first time.
    void Fire();

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    engine::Ref<engine::Transform> player;
    bool fired = false;
    bool near = false;
};
