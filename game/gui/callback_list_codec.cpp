/*
 * Reads a callback list from JSON in two stages. Read stores each call's method and argument at
 * once but defers its target, which may name an object not created yet. Both stages share one
 * vector of calls, and each resolved target fills its slot and rebuilds the list, so the file's
 * order holds whatever order the targets resolve in.
 */
#include "game/gui/callback_list_codec.h"

#include <cmath>
#include <memory>
#include <vector>

namespace engine {

namespace {

const std::string kRefExpected =
    "an object path such as \"Canvas/Panel\", {\"object\": path, \"component\": type} or null";

// Whole numbers are tested before numbers in general, which include them: 3 is read as an int and
// 2.5 as a float. Null, arrays and objects end in the error.
CallbackArgument ReadArgument(const Json& value, ReadContext& context) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number_integer()) return detail::ReadInt(value, context);
    if (value.is_number()) return detail::ReadFloat(value, context);
    if (value.is_string()) return value.get<std::string>();
    context.Expected("true or false, a number or a string", value);
}

}  // namespace

std::string FieldCodec<CallbackList>::Expected() {
    return "an array of calls, each {\"target\": object path, \"method\": name, \"argument\": value}";
}

void FieldCodec<CallbackList>::Read(const Json& value, CallbackList& out, ReadContext& context) {
    if (!value.is_array()) context.Expected(Expected(), value);
    // The targets are resolved after every object of the file exists; until then the calls wait
    // here, and each resolved target puts the whole list back together in order.
    auto calls = std::make_shared<std::vector<CallbackBinding>>(value.size());
    // The deferred requests write through this pointer after Read has returned, so the list must
    // stay at the same address until the last target is resolved.
    CallbackList* list = &out;
    const auto rebuild = [calls, list] {
        list->RemoveAllBindings();
        for (const CallbackBinding& call : *calls)
            list->AddBinding(call);
    };
    for (size_t i = 0; i < value.size(); ++i) {
        PointerStep step(context, i);
        const Json& item = value[i];
        if (!item.is_object()) context.Expected("a call {\"target\": ..., \"method\": ...}", item);
        for (const auto& [key, field] : item.items()) {
            PointerStep keyStep(context, key);
            if (key == "method") {
                if (!field.is_string()) context.Expected("a method name", field);
                (*calls)[i].method = field.get<std::string>();
            } else if (key == "argument") {
                (*calls)[i].argument = ReadArgument(field, context);
            } else if (key == "target") {
                // The slot stays in the list without a target, as if the key were left out.
                if (field.is_null()) continue;
                RefRequest request = detail::ParseRef(field, context, true, kRefExpected);
                // The shared pointer keeps the calls alive after Read ends, and the copied i ties
                // this request to its own slot.
                request.assign = [calls, i, rebuild](GameObject& target, Component* named) -> std::string {
                    (*calls)[i].target = named ? Ref<Object>(named) : Ref<Object>(&target);
                    rebuild();
                    return {};
                };
                context.Defer(std::move(request));
            } else {
                context.Fail("a call takes \"target\", \"method\" and \"argument\", not " + Quoted(key));
            }
        }
        // Checked after the key loop because the keys can come in any order.
        if (!item.contains("method")) context.Fail("a call needs \"method\", the name of the method to run");
    }
    // Calls without a target defer nothing, so for a list made only of them this is the one
    // rebuild; for an empty array it clears the old bindings.
    rebuild();
}

}  // namespace engine
