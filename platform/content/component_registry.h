// ComponentRegistry: which component types content may name, and their serialized fields.
//
// A component type registers once, before any content that uses it is loaded, with its name
// in content and each serialized field (name -> member):
//
//   ComponentRegistry::Register<PlayerMovement>("PlayerMovement")
//       .Field("speed", &PlayerMovement::speed)
//       .Field("target", &PlayerMovement::target);      // a Ref<Transform>
//
// The registration serves loading (fields by name), validation (unknown names and wrong
// values are refused) and defaults: a component is made by its default constructor, so a
// field the content leaves out keeps what the constructor set. Cloning copies exactly the
// registered fields. A derived type can take over a registered base's fields with
// Inherit<Base>(). Enums are read by value name and plain structs field by field once they are
// registered too:
//
//   ComponentRegistry::RegisterEnum<Axis>("Axis", {{"X", Axis::X}, {"Y", Axis::Y}});
//   ComponentRegistry::RegisterStruct<Range>("Range").Field("min", &Range::min).Field("max", &Range::max);
//
// A numeric field whose value sizes a buffer or a loop declares the values content may give,
// which loading enforces (field_range.h):
//
//   .Field("resultMax", &OverlapBox::resultMax, FieldRange{0, 10000})
//
// Registering a name again (with the same type) starts its field list afresh, so a test
// fixture may register in every SetUp. The supported field types are listed in field_codec.h.
#pragma once

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/base/errors.h"
#include "platform/content/field_codec.h"
#include "platform/content/field_list.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace engine {

/// One registered component type.
struct ComponentType {
    ComponentType(const std::string& name, std::type_index type) : name(name), type(type), fields(name) {}

    std::string name;
    std::type_index type;
    FieldList fields;
    /// Adds a default-constructed component of this type to `target`.
    Component& (*addTo)(GameObject& target) = nullptr;
    /// True when `component` is of this type or derived from it.
    bool (*isInstance)(const Component& component) = nullptr;
    /// `component` (an instance) as the void* its field list works on.
    void* (*fieldsOf)(Component& component) = nullptr;
    const void* (*constFieldsOf)(const Component& component) = nullptr;
};

namespace detail {

// A registered data member is kept as its place in the owner, so that how it is read and copied is
// code made once per member type, not once per field, and each registration line is one call: the
// browser compiles every registration function whole at every start, and each field written
// inline there cost a few hundred bytes. The Itanium C++ ABI, which every compiler the game is
// built with follows (WebAssembly included), represents a data member pointer as exactly that
// offset; a member of a base class is converted to the owner's first, which adds the base's place.
template <class Owner, class M>
std::ptrdiff_t MemberOffset(M Owner::*member) {
    static_assert(sizeof(member) == sizeof(std::ptrdiff_t), "a data member pointer is an offset");
    std::ptrdiff_t offset = 0;
    std::memcpy(&offset, &member, sizeof offset);
    return offset;
}

template <class M>
M& MemberAt(void* owner, std::ptrdiff_t offset) {
    return *std::launder(reinterpret_cast<M*>(static_cast<unsigned char*>(owner) + offset));
}
template <class M>
const M& MemberAt(const void* owner, std::ptrdiff_t offset) {
    return *std::launder(reinterpret_cast<const M*>(static_cast<const unsigned char*>(owner) + offset));
}

template <class M>
struct ReadMember {
    std::ptrdiff_t offset;
    void operator()(void* owner, const Json& value, ReadContext& context) const {
        FieldCodec<M>::Read(value, MemberAt<M>(owner, offset), context);
    }
};

template <class M>
struct ReadRangedMember {
    std::ptrdiff_t offset;
    FieldRange range;
    void operator()(void* owner, const Json& value, ReadContext& context) const {
        M read = MemberAt<M>(owner, offset);
        FieldCodec<M>::Read(value, read, context);
        CheckRange(read, range, value, context);
        MemberAt<M>(owner, offset) = read;
    }
};

template <class M>
struct CopyMember {
    std::ptrdiff_t offset;
    void operator()(const void* from, void* to, CopyContext& context) const {
        FieldCodec<M>::Copy(MemberAt<M>(from, offset), MemberAt<M>(to, offset), context);
    }
};

// Out of line on purpose (see above): one copy per member type.
template <class M>
[[gnu::noinline]] void AddMemberField(FieldList& list, std::string_view name, std::ptrdiff_t offset) {
    list.Add(FieldInfo{std::string(name), &FieldCodec<M>::Expected, ReadMember<M>{offset},
                       CopyMember<M>{offset}, std::nullopt});
}

template <class M>
[[gnu::noinline]] void AddRangedMemberField(FieldList& list, std::string_view name, std::ptrdiff_t offset,
                                            const FieldRange& range) {
    list.Add(FieldInfo{std::string(name), &FieldCodec<M>::Expected, ReadRangedMember<M>{offset, range},
                       CopyMember<M>{offset}, range});
}

}  // namespace detail

/// Adds fields to a registration; returned by Register and RegisterStruct.
template <class Owner>
class FieldRegistration {
  public:
    explicit FieldRegistration(FieldList& list) : list(&list) {}

    /// Serializes `member` (of Owner or one of its bases) under `name`. Throws
    /// InvalidOperationError when the name is taken.
    template <class M, class C>
    FieldRegistration& Field(std::string_view name, M C::*member) {
        static_assert(std::is_base_of_v<C, Owner>, "the member must belong to the registered type");
        detail::AddMemberField<M>(*list, name, detail::MemberOffset<Owner, M>(member));
        return *this;
    }

    /// Serializes the number (or vector of numbers) `member` under `name`, refusing content outside
    /// `range` (see field_range.h).
    template <class M, class C>
    FieldRegistration& Field(std::string_view name, M C::*member, FieldRange range) {
        static_assert(std::is_base_of_v<C, Owner>, "the member must belong to the registered type");
        static_assert(detail::kRangeable<M>, "a range is declared for a number or a vector of numbers");
        detail::AddRangedMemberField<M>(*list, name, detail::MemberOffset<Owner, M>(member), range);
        return *this;
    }

    /// Serializes a value behind a getter and a setter under `name`, for state a type keeps
    /// private (Image's fill amount, which its setter clamps). Reading starts from the getter's
    /// value (so a registered struct keeps the parts content leaves out), reads into that and
    /// hands it to the setter; cloning passes the original's getter value to the copy's setter.
    /// The value cannot hold references: those are resolved after the setter has run.
    template <class G, class S, class GetterOwner, class SetterOwner, class R>
    FieldRegistration& Property(std::string name, G (GetterOwner::*getter)() const,
                                R (SetterOwner::*setter)(S)) {
        using V = std::remove_cvref_t<G>;
        static_assert(std::is_base_of_v<GetterOwner, Owner> && std::is_base_of_v<SetterOwner, Owner>,
                      "the getter and setter must belong to the registered type");
        static_assert(std::is_same_v<V, std::remove_cvref_t<S>>, "the getter and setter take one value type");
        static_assert(!detail::kHoldsRefs<V>, "a property cannot hold references; make it a Field");
        list->Add(FieldInfo{std::move(name), &FieldCodec<V>::Expected,
                            [getter, setter](void* owner, const Json& value, ReadContext& context) {
                                Owner& self = *static_cast<Owner*>(owner);
                                V read = (self.*getter)();
                                FieldCodec<V>::Read(value, read, context);
                                (self.*setter)(std::move(read));
                            },
                            [getter, setter](const void* from, void* to, CopyContext& context) {
                                const V original = (static_cast<const Owner*>(from)->*getter)();
                                V copy = original;
                                FieldCodec<V>::Copy(original, copy, context);
                                (static_cast<Owner*>(to)->*setter)(std::move(copy));
                            }});
        return *this;
    }

    /// Takes over the fields registered for `Base` so far (a component or struct base of Owner).
    template <class Base>
    FieldRegistration& Inherit();

  private:
    FieldList* list;
};

class ComponentRegistry {
  public:
    /// Registers the component type T under `name`; add its fields on the result. T must be
    /// default-constructible. Throws InvalidOperationError when the name belongs to another type
    /// or T is registered under another name.
    template <class T>
    static FieldRegistration<T> Register(std::string_view name) {
        static_assert(std::is_base_of_v<Component, T>, "only components are registered here");
        static_assert(std::is_default_constructible_v<T>, "registered components are made by content");
        ComponentType& type = Add(name, typeid(T));
        type.addTo = [](GameObject& target) -> Component& { return target.AddComponent<T>(); };
        type.isInstance = [](const Component& c) { return ComponentCast<T>(&c) != nullptr; };
        type.fieldsOf = [](Component& c) -> void* { return static_cast<T*>(&c); };
        type.constFieldsOf = [](const Component& c) -> const void* { return static_cast<const T*>(&c); };
        return FieldRegistration<T>(type.fields);
    }

    /// Registers a plain struct used as a field type (or as a list item).
    template <class S>
    static FieldRegistration<S> RegisterStruct(std::string_view name) {
        static_assert(std::is_default_constructible_v<S>, "serialized structs are made by content");
        return FieldRegistration<S>(AddStruct(name, typeid(S)));
    }

    /// Registers the names of an enum's values, which content uses for it.
    template <class E>
    static void RegisterEnum(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
        static_assert(std::is_enum_v<E>, "RegisterEnum takes an enum type");
        std::vector<std::pair<std::string, int64_t>> names;
        for (const auto& [valueName, value] : values)
            names.emplace_back(valueName, static_cast<int64_t>(value));
        AddEnum(std::move(name), typeid(E), std::move(names));
    }

    /// The component type registered under `name`, or nullptr.
    static const ComponentType* Find(std::string_view name);
    /// The component type registered for exactly this C++ type, or nullptr.
    static const ComponentType* Find(std::type_index type);
    template <class T>
    static const ComponentType* Find() {
        return Find(typeid(T));
    }
    /// The registered type of this very component (its most derived type), or nullptr.
    static const ComponentType* TypeOf(const Component& component) { return Find(typeid(component)); }

    /// The fields of a registered component or struct type, or nullptr.
    static const FieldList* FieldsOf(std::type_index type);

    /// Every registered component name, sorted.
    static std::vector<std::string> Names();

  private:
    // Names are taken as views and copied out of line, so that a registration line builds no string
    // of its own (registration code is compiled whole at every start in the browser).
    static ComponentType& Add(std::string_view name, std::type_index type);
    static FieldList& AddStruct(std::string_view name, std::type_index type);
    static void AddEnum(std::string name, std::type_index type,
                        std::vector<std::pair<std::string, int64_t>> values);
};

template <class Owner>
template <class Base>
FieldRegistration<Owner>& FieldRegistration<Owner>::Inherit() {
    static_assert(std::is_base_of_v<Base, Owner> && !std::is_same_v<Base, Owner>,
                  "Inherit takes a base class");
    const FieldList* inherited = ComponentRegistry::FieldsOf(typeid(Base));
    if (inherited == nullptr)
        throw InvalidOperationError(list->ownerName() + ": Inherit of " + detail::TypeLabel(typeid(Base)) +
                                    ", which is not registered yet");
    // The base's fields work on a Base*; step there from the Owner* this list is given.
    for (const FieldInfo& field : inherited->fields())
        list->Add(FieldInfo{field.name, field.expected,
                            [read = field.read](void* owner, const Json& value, ReadContext& context) {
                                read(static_cast<Base*>(static_cast<Owner*>(owner)), value, context);
                            },
                            [copy = field.copy](const void* from, void* to, CopyContext& context) {
                                copy(static_cast<const Base*>(static_cast<const Owner*>(from)),
                                     static_cast<Base*>(static_cast<Owner*>(to)), context);
                            },
                            field.range});
    return *this;
}

}  // namespace engine
