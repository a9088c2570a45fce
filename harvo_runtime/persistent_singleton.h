// PersistentSingleton<T>: base of components that exist once per type, made on first use.
//
// The first read of instance() (and the first after the object was destroyed) makes a new
// object "~<full type name>" holding a T that survives scene loads, then calls its
// ComponentInit. A T placed in a scene by hand is not adopted.
#pragma once

#include "harvo_runtime/game_util.h"
#include "platform/scene/component.h"

template <class T>
class PersistentSingleton : public engine::Behaviour {
  public:
    /// The one T, made now if there is none.
    static T& instance() {
        CheckInstance();
        return *_instance.Get();
    }

    /// Makes the instance when there is none or its object was destroyed.
    static void CheckInstance() {
        if (_instance) return;
        T& made = GameUtil::NewSingleton<T>();
        _instance = &made;
        made.ComponentInit();
    }

    /// A derived singleton sets itself up here (empty by default).
    virtual void ComponentInit() {}

  protected:
    static inline engine::Ref<T> _instance;
};
