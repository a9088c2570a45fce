// PlayerMovement: carries the player along world forward (+z) at the normal or the fever speed.
//
// The player's own rotation never steers it. Authored disabled; the controller enables it when
// the run starts.
#pragma once

#include "platform/scene/component.h"

class PlayerMovement : public engine::Behaviour {
  public:
    /// Units per second outside a fever (authored).
    float normalSpeed = 7.0f;
    /// Units per second during a fever (authored).
    float feverSpeed = 12.0f;
    /// The current speed.
    float speed = 7.0f;

    /// Listens for EnterFever and ExitFever.
    void Awake() override;
    /// Runs at the normal speed.
    void Start() override;
    /// Moves by world forward x speed x the scaled frame time.
    void Update() override;

  private:
    void OnEnterFever() { speed = feverSpeed; }
    void OnExitFever() { speed = normalSpeed; }
};
