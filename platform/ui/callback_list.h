// CallbackList: an ordered list of things to call, filled by code and by authored content.
//
// Two kinds of entry share one order, the order they were added in:
//   listeners  functions added by code with AddListener;
//   bindings   a target object and a method name from content (AddBinding), called through
//              MethodRegistry with the binding's argument.
// Invoke calls every entry once, in order. A binding whose target was destroyed (or never set)
// is skipped silently, the engine's destroyed-object rule; one naming a method its target does
// not offer, or with the wrong argument, is skipped with an error in the log. An exception
// thrown by an entry is logged and ends that entry only: the ones after it still run.
// Invoke works on the list as it was when it began: entries added or removed meanwhile take
// effect at the next Invoke.
//
// RemoveAllListeners removes what code added and leaves the authored bindings, which belong
// to content; RemoveAllBindings removes those.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/object.h"
#include "platform/ui/method_registry.h"

namespace engine {

/// An authored call: `method` on `target` with `argument`.
struct CallbackBinding {
    Ref<Object> target;
    std::string method;
    CallbackArgument argument;
};

class CallbackList {
  public:
    using Listener = std::function<void()>;
    /// Names one listener for RemoveListener; never 0.
    using ListenerId = uint32_t;

    /// Adds `listener` at the end of the list.
    ListenerId AddListener(Listener listener);
    /// Removes the listener added under `id`; false when there is none.
    bool RemoveListener(ListenerId id);
    /// Removes every listener added by code; bindings stay.
    void RemoveAllListeners();

    /// Adds an authored call at the end of the list.
    void AddBinding(CallbackBinding binding);
    void AddBinding(Ref<Object> target, std::string method, CallbackArgument argument = {});
    /// Removes every binding; listeners stay.
    void RemoveAllBindings();

    int listenerCount() const;
    int bindingCount() const;
    /// The authored bindings, in order (what cloning copies).
    std::vector<CallbackBinding> bindings() const;

    /// Calls every entry in order (see the file comment).
    void Invoke() const;

  private:
    struct Entry {
        ListenerId id = 0;  // 0 for a binding
        Listener listener;
        CallbackBinding binding;
    };
    std::vector<Entry> entries;
    ListenerId nextId = 1;
};

}  // namespace engine
