// How content writes a CallbackList (a button's onClick): its authored bindings, in order.
//
//   "onClick": [
//     {"target": "Canvas/Panels/Win", "method": "SetActive", "argument": true},
//     {"target": {"object": "UI", "component": "UIController"}, "method": "NextLevel"}
//   ]
//
// `target` is a reference as any other field's: an object path (the call goes to the object,
// then to its components, see MethodRegistry) or {"object": path, "component": type} for that
// component itself, resolved among the file's objects once they all exist; null leaves the
// binding without a target, which never runs. `method` is checked when the list runs, as code
// may register methods after loading. `argument` is true / false, an integer (written without a
// decimal point), any other number (a float), a string, or left out for none.
//
// Reading replaces the list's bindings and keeps the listeners code added. A clone gets the
// same bindings, each target inside the cloned tree pointed at its copy.
#pragma once

#include "platform/content/field_codec.h"
#include "platform/ui/callback_list.h"

namespace engine {

template <>
struct FieldCodec<CallbackList> {
    static std::string Expected() {
        return "an array of bindings, each {\"target\": reference, \"method\": name, \"argument\": value}";
    }
    static void Read(const Json& value, CallbackList& out, ReadContext& context);
    static void Copy(const CallbackList& from, CallbackList& to, CopyContext& context);
};

}  // namespace engine
