// Engine objects and the weak references between them.
//
// Every scene object and component is an Object. Each one takes a slot in a process-wide
// table when it is constructed and gives it back when it is freed; the slot's generation
// then moves on, so an old ObjectId (and every Ref holding it) reads as dead for ever,
// even after the slot is reused. This is the engine's destroyed-object rule: bus listeners,
// tween targets and singletons all test liveness through it.
//
// That table, and every process-wide list an object edits as it goes (the cameras, the camera
// brains and virtual cameras, the transform change list), is never destroyed: a world kept by a
// static for the whole run ends during exit, after statics built later than its owner are gone,
// and its objects must still find them. Such a list is built as `static auto* x = new T;`.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/base/errors.h"

namespace engine {

/// Identity of one engine object: slot index plus generation. Generation 0 means "never set".
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsSet() const { return generation != 0; }
    friend bool operator==(ObjectId a, ObjectId b) = default;
};

class Object;

namespace detail {
// The slot table as Object::Find reads it, inline, since every Ref read goes through it: object.cpp
// keeps these pointing at its table. Constant-initialized, so they hold before any constructor runs.
struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
inline const ObjectSlot* objectSlots = nullptr;
inline uint32_t objectSlotCount = 0;
}  // namespace detail

/// Base of everything the world owns. Not copyable; identity is the ObjectId.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// This object's id; stays the same for its whole life.
    ObjectId Id() const { return id; }
    /// A readable name for log lines (a scene object's name, a component's object and type).
    virtual std::string DebugName() const { return "Object"; }

    /// The live object with this id, or nullptr once it has been freed (or for an unset id).
    static Object* Find(ObjectId id) {
        // An unset id has generation 0, which no slot ever has.
        if (id.index >= detail::objectSlotCount) return nullptr;
        const detail::ObjectSlot& slot = detail::objectSlots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    /// True while the object with this id has not been freed.
    static bool IsAlive(ObjectId id) { return Find(id) != nullptr; }
    /// How many objects are alive now (leak checks in tests).
    static int LiveCount();

  private:
    ObjectId id;
};

/// A weak reference to an engine object of type T.
///
/// Reads as empty once the target is freed. `IsSet` still tells "never set" (false)
/// from "set but destroyed" (true). Dereferencing an empty Ref throws NullReferenceError.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr(target), id(target ? target->Id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.RawPointer(), other.Id()) {}

    /// True once a non-null target has been stored, even if it is gone now.
    bool IsSet() const { return id.IsSet(); }
    /// True while the target has not been freed.
    bool IsAlive() const { return ptr != nullptr && Object::Find(id) != nullptr; }
    explicit operator bool() const { return IsAlive(); }

    /// The target, or nullptr when it is gone or was never set.
    T* Get() const { return IsAlive() ? ptr : nullptr; }
    T& operator*() const { return *Checked(); }
    T* operator->() const { return Checked(); }

    ObjectId Id() const { return id; }
    /// The stored pointer without a liveness test; only for building other Refs.
    T* RawPointer() const { return ptr; }

    /// A Ref to the same target as a U, empty when the target is not a U.
    template <class U>
    Ref<U> As() const {
        U* cast = dynamic_cast<U*>(Get());
        return cast ? Ref<U>(cast) : Ref<U>();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.id == b.id; }

  private:
    template <class U>
    friend class Ref;
    Ref(T* target, ObjectId targetId) : ptr(target), id(targetId) {}

    T* Checked() const {
        if (!IsAlive())
            throw NullReferenceError(IsSet() ? "the object behind this reference has been destroyed; "
                                               "test the reference before using it"
                                             : "this reference was never set; assign it in content or code");
        return ptr;
    }

    T* ptr = nullptr;
    ObjectId id;
};

}  // namespace engine
