/*
 * Turns a JSON array into the bindings of a CallbackList, and copies bindings between lists when
 * content is cloned. Read checks each item and fills a shared holding record, but targets are only
 * references at that point, so it defers one request per non-null target. The last request to be
 * assigned commits the whole set to the list. Copy needs no such wait: it remaps each target and
 * adds the binding directly.
 */
#include "platform/ui/callback_list_codec.h"

#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace {

const char* const kTargetExpected =
    "an object path such as \"UI/Panel\", {\"object\": path, \"component\": type} or null";

CallbackArgument ReadArgument(const Json& value, ReadContext& context) {
    if (value.is_null()) return std::monostate{};
    if (value.is_boolean()) return value.get<bool>();
    // Must come before is_number, which is true for integers too: 3 becomes an int here, while 3.0
    // falls through to the float case.
    if (value.is_number_integer()) return detail::ReadInt(value, context);
    if (value.is_number()) return detail::ReadFloat(value, context);
    if (value.is_string()) return value.get<std::string>();
    context.Expected("true, false, a number or a string (or no \"argument\" for none)", value);
}

// The bindings read from one list, waiting for their targets; they go into the list together
// once the last target is in, so the list never holds half of them.
struct PendingBindings {
    CallbackList* list = nullptr;
    std::vector<CallbackBinding> bindings;
    // Targets still to be assigned; the callback that brings this to 0 commits.
    size_t waiting = 0;

    void Commit() const {
        // Clearing first makes a read replace the old bindings instead of appending to them.
        list->RemoveAllBindings();
        for (const CallbackBinding& binding : bindings)
            list->AddBinding(binding);
    }
};

}  // namespace

void FieldCodec<CallbackList>::Read(const Json& value, CallbackList& out, ReadContext& context) {
    if (!value.is_array()) context.Expected(Expected(), value);
    // Shared ownership, because the deferred callbacks hold this record and can outlive the call.
    // The list itself is held by plain pointer, so `out` must still exist when the last target is
    // assigned.
    auto pending = std::make_shared<PendingBindings>();
    pending->list = &out;
    // Sized once up front: each callback writes to its own index, so the array's order is kept
    // whatever order the targets arrive in.
    pending->bindings.resize(value.size());
    std::vector<RefRequest> requests;
    for (size_t i = 0; i < value.size(); ++i) {
        PointerStep step(context, i);
        const Json& item = value[i];
        if (!item.is_object()) context.Expected("a binding, {\"target\": ..., \"method\": ...}", item);
        for (const auto& [key, part] : item.items())
            if (key != "target" && key != "method" && key != "argument") {
                PointerStep keyStep(context, key);
                context.Fail("unknown key " + Quoted(key) + "; a binding takes: target, method, argument");
            }
        if (!item.contains("target")) context.Fail("a binding needs \"target\", the object it calls");
        if (!item.contains("method"))
            context.Fail("a binding needs \"method\", the name of the method it calls");
        CallbackBinding& binding = pending->bindings[i];
        {
            PointerStep methodStep(context, "method");
            const Json& method = item["method"];
            if (!method.is_string() || method.get_ref<const std::string&>().empty())
                context.Expected("the name of a method, a non-empty string", method);
            binding.method = method.get<std::string>();
        }
        if (item.contains("argument")) {
            PointerStep argumentStep(context, "argument");
            binding.argument = ReadArgument(item["argument"], context);
        }
        PointerStep targetStep(context, "target");
        // The binding keeps its slot with an unset target and adds no request, so it is not waited
        // for.
        if (item["target"].is_null()) continue;
        RefRequest request = detail::ParseRef(item["target"], context, true, kTargetExpected);
        request.assign = [pending, i](GameObject& target, Component* named) -> std::string {
            // A reference that names a component binds to that component, otherwise to the object
            // itself.
            pending->bindings[i].target = named != nullptr ? static_cast<Object*>(named) : &target;
            if (--pending->waiting == 0) pending->Commit();
            return {};
        };
        requests.push_back(std::move(request));
    }
    // Set before anything is deferred, so the countdown starts from the full total. With three
    // bindings, one of them with a null target, it starts at 2 and the second assignment commits
    // all three.
    pending->waiting = requests.size();
    // No callback will come to commit in this case; an empty array thus still clears the old
    // bindings.
    if (requests.empty()) pending->Commit();
    for (RefRequest& request : requests)
        context.Defer(std::move(request));
}

void FieldCodec<CallbackList>::Copy(const CallbackList& from, CallbackList& to, CopyContext& context) {
    to.RemoveAllBindings();
    // Each binding is taken by value, so remapping its target leaves the source list unchanged.
    for (CallbackBinding binding : from.bindings()) {
        binding.target = context.Remap(binding.target);
        to.AddBinding(std::move(binding));
    }
}

}  // namespace engine
