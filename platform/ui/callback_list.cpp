/*
 * Keeps listeners and bindings in one vector, told apart by id alone: 0 marks a binding, anything
 * else a listener. Adding appends, so call order is insertion order, and the removers and counters
 * filter on that id. Invoke walks a copy of the vector and sends bindings through MethodRegistry,
 * turning failures into log lines so that one entry does not stop the next.
 */
#include "platform/ui/callback_list.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/base/log.h"

namespace engine {

CallbackList::ListenerId CallbackList::AddListener(Listener listener) {
    // Ids count up instead of reusing freed ones, so an id kept after its listener was removed
    // does not match a newer listener.
    const ListenerId id = nextId++;
    entries.push_back({id, std::move(listener), {}});
    return id;
}

bool CallbackList::RemoveListener(ListenerId id) {
    // Every binding is stored under id 0, so without this test the search would find and erase the
    // first binding.
    if (id == 0) return false;
    const auto found =
        std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
    if (found == entries.end()) return false;
    entries.erase(found);
    return true;
}

void CallbackList::RemoveAllListeners() {
    std::erase_if(entries, [](const Entry& e) { return e.id != 0; });
}

void CallbackList::AddBinding(CallbackBinding binding) {
    entries.push_back({0, {}, std::move(binding)});
}

void CallbackList::AddBinding(Ref<Object> target, std::string method, CallbackArgument argument) {
    AddBinding({target, std::move(method), std::move(argument)});
}

void CallbackList::RemoveAllBindings() {
    std::erase_if(entries, [](const Entry& e) { return e.id == 0; });
}

int CallbackList::listenerCount() const {
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return e.id != 0; }));
}

int CallbackList::bindingCount() const {
    // Each entry is one kind or the other: 5 entries with 2 listeners leave 3 bindings.
    return static_cast<int>(entries.size()) - listenerCount();
}

std::vector<CallbackBinding> CallbackList::bindings() const {
    std::vector<CallbackBinding> list;
    for (const Entry& entry : entries)
        if (entry.id == 0) list.push_back(entry.binding);
    return list;
}

namespace {

void CallBinding(const CallbackBinding& binding) {
    Object* target = binding.target.Get();
    if (target == nullptr) return;
    switch (MethodRegistry::Call(*target, binding.method, binding.argument)) {
        case MethodCallResult::Called:
            break;
        case MethodCallResult::NoSuchMethod:
            LogError("callback list: " + target->DebugName() + " has no method '" + binding.method + "'");
            break;
        case MethodCallResult::WrongArgument:
            LogError("callback list: '" + binding.method + "' on " + target->DebugName() +
                     " takes another argument than the one bound");
            break;
    }
}

}  // namespace

void CallbackList::Invoke() const {
    // A copy: an entry may add, remove or even free the list it belongs to.
    const std::vector<Entry> snapshot = entries;
    for (const Entry& entry : snapshot) {
        try {
            if (entry.id != 0) {
                // Calling an empty std::function throws std::bad_function_call; the test passes
                // over such a listener without a log line.
                if (entry.listener) entry.listener();
            } else {
                CallBinding(entry.binding);
            }
        } catch (const std::exception& e) {
            // Caught inside the loop, so the next entry still runs.
            LogError(std::string("callback list: a callback threw: ") + e.what());
        } catch (...) {
            LogError("callback list: a callback threw");
        }
    }
}

}  // namespace engine
