// StringHolder: the scene-wide parent of every string renderer, at the world origin.
//
// One exists per scene, made by the first string that asks; it goes with its scene, and the
// first string of the next scene makes a new one.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

class StringHolder : public engine::Behaviour {
  public:
    /// The holder of the current scene; empty before the first string starts or once it is gone.
    static engine::Ref<StringHolder> _instance;

    /// Makes the holder ("StringHolder", at the world origin) when there is none.
    static void CheckInstance();
    /// Puts `tf` under the holder (keeping its world pose) and then at the world origin.
    static void AddString(engine::Transform& tf);
};
