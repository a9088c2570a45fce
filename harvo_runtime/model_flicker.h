// ModelFlicker: blinks a scene object in or out of view.
//
// The on look flips the object's own active flag as it was when the off look was kept: a shown
// object hides while on, a hidden one shows; the off look restores it.
#pragma once

#include "harvo_runtime/flicker.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object.h"

class ModelFlicker : public Flicker {
  public:
    engine::Ref<engine::GameObject> go;
    /// The active flag of the on look: the opposite of go's own flag when the off look was kept.
    bool isActive = false;

    void StoreState() override { isActive = !go->activeSelf(); }
    void UpdateState() override { go->SetActive(stateOn ? isActive : !isActive); }
};
