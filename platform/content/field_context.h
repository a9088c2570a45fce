// The two places a serialized field is worked on: reading it from content (ReadContext) and
// copying it from one object to its clone (CopyContext).
//
// Field codecs (field_codec.h) and the loader use these; component code never does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/content/json.h"
#include "platform/scene/object.h"

namespace engine {

class Component;
class GameObject;

/// A reference read from content, waiting until every object of its file exists.
struct RefRequest {
    /// Where it was written, for messages.
    std::string pointer;
    /// The target object's path from the file's top level ("Player/Knife").
    std::string objectPath;
    /// The registered type of the component it names, or empty for the object itself.
    std::string componentType;
    /// Stores the target into the field; returns what is wrong with it, empty once stored.
    /// `named` is the component `componentType` found, nullptr without one.
    std::function<std::string(GameObject& target, Component* named)> assign;
};

/// Where the value being read sits (file and JSON pointer), and the references read so far.
class ReadContext {
  public:
    /// `origin` follows every message, e.g. " (in the prefab instance at scenes/a.json: /objects/0)".
    explicit ReadContext(std::string file, std::string origin = {});

    const std::string& file() const { return fileName; }
    const std::string& origin() const { return originText; }
    /// The JSON pointer of the value being read ("/objects/2/components/0/fields/speed").
    std::string Pointer() const;
    /// False for a read whose refusals nobody reads (a prefab replay, which reads the file's JSON
    /// again to say what is wrong): references then keep no pointer for messages.
    bool explains() const { return explaining; }
    void SetExplains(bool on) { explaining = on; }
    /// `key` is viewed, not copied: it must outlive the step (keys of the document being read do).
    void Push(std::string_view key) { Next().key = key; }
    void Push(size_t index) { Next().index = index; }
    void Pop() { --depth; }

    /// Refuses the content at the current pointer: throws ContentError.
    [[noreturn]] void Fail(const std::string& message) const;
    /// Fail with "expected <expected>, got <what value is>".
    [[noreturn]] void Expected(const std::string& expected, const Json& value) const;

    /// Keeps a reference for resolving once the file's objects exist. The field it writes to
    /// must stay where it is until then (the loader resolves each file before anything can
    /// read the same field again).
    void Defer(RefRequest request) { deferred.push_back(std::move(request)); }
    std::vector<RefRequest>& Deferred() { return deferred; }

  private:
    // One step of the pointer. Reading a file steps in and out of every value, so a step only views
    // its key, and the pointer text is only made for messages.
    struct Step {
        std::string_view key;
        size_t index = kKey;
    };
    static constexpr size_t kKey = static_cast<size_t>(-1);
    Step& Next() {
        if (depth == steps.size()) steps.emplace_back();
        Step& step = steps[depth++];
        step.index = kKey;
        return step;
    }

    std::string fileName;
    std::string originText;
    std::vector<Step> steps;
    size_t depth = 0;  // steps in use
    bool explaining = true;
    std::vector<RefRequest> deferred;
};

/// ReadContext::Push and Pop as a scope.
class PointerStep {
  public:
    /// `key` must outlive the step, as for ReadContext::Push.
    PointerStep(ReadContext& context, std::string_view key) : context(context) { context.Push(key); }
    PointerStep(ReadContext& context, size_t index) : context(context) { context.Push(index); }
    ~PointerStep() { context.Pop(); }
    PointerStep(const PointerStep&) = delete;
    PointerStep& operator=(const PointerStep&) = delete;

  private:
    ReadContext& context;
};

/// Which object of a cloned tree became which copy, so references inside the tree follow it.
class CopyContext {
  public:
    void Map(const Object& original, Object& copy) { copies[Key(original.Id())] = &copy; }
    /// The copy of `original`, or nullptr when it lies outside the cloned tree.
    Object* CopyOf(ObjectId original) const;

    /// `ref` pointed at its target's copy when the target was cloned, else unchanged.
    template <class T>
    Ref<T> Remap(const Ref<T>& ref) const {
        if (!ref.IsAlive()) return ref;
        Object* copy = CopyOf(ref.Id());
        if (copy == nullptr) return ref;
        return Ref<T>(dynamic_cast<T*>(copy));
    }

  private:
    static uint64_t Key(ObjectId id) { return (static_cast<uint64_t>(id.generation) << 32) | id.index; }
    std::unordered_map<uint64_t, Object*> copies;
};

}  // namespace engine
