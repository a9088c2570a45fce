// How content writes an authored callback list (engine::CallbackList): an array of calls, each the
// target, the method's registered name and, for a method that takes one, its argument:
//
//   "nextLevelCallback": [
//       {"target": "Level Manager", "method": "LoadNewLevel"},
//       {"target": {"object": "HUD", "component": "UIManager"}, "method": "ShowWinPanel"},
//       {"target": "Confetti", "method": "SetActive", "argument": true}
//   ]
//
// "target" is an object path (the call goes to the object, or else its first component offering the
// method) or {"object": path, "component": type} for one component; null or left out makes a call
// that is skipped. "argument" is true/false, a whole number, a number or a string.
// A clone gets the same calls, still aimed at the original targets; code listeners are not copied.
#pragma once

#include <string>

#include "platform/content/field_codec.h"
#include "platform/ui/callback_list.h"

namespace engine {

template <>
struct FieldCodec<CallbackList> {
    static std::string Expected();
    static void Read(const Json& value, CallbackList& out, ReadContext& context);
    static void Copy(const CallbackList& from, CallbackList& to, CopyContext&) {
        to = from;
        to.RemoveAllListeners();
    }
};

}  // namespace engine
