// GameLauncher: the start-up scene's persistent singleton; it loads the gameplay scene.
#pragma once

#include "platform/scene/component.h"

class GameLauncher : public engine::Behaviour {
  public:
    /// The launcher of the running game; never cleared once set.
    static engine::Ref<GameLauncher> instance;
    /// True while no launcher was ever stored (a plain reference test).
    static bool notLoaded() { return !instance.IsSet(); }
    /// True while the stored launcher's object has not been destroyed.
    static bool isLoaded() { return static_cast<bool>(instance); }

    /// A second launcher removes its own object; the first becomes the instance and survives loads.
    void Awake() override;
    /// Loads build index 1.
    void Start() override;
};
