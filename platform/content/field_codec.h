// FieldCodec<T>: how a serialized field of type T is read from content and copied to a clone.
//
// Supported field types and what content gives for them:
//   bool                       true or false
//   int                        an integer (2.0 is accepted as 2)
//   uint32_t                   a whole number from 0 to 4294967295 (a seed, a bit set)
//   float                      a number
//   std::string                a string
//   glm::vec2, vec3, vec4      an array of 2, 3 or 4 numbers (vec4 also serves RGBA colours)
//   glm::ivec2, ivec3, ivec4   an array of 2, 3 or 4 integers
//   glm::quat                  Euler angles in degrees, [x, y, z] (z applied first, then x, then y)
//   enums                      the name of a value, once the enum is registered
//                              (ComponentRegistry::RegisterEnum)
//   ContentFile                a path inside the content folder, or "" / null for none
//   Ref<GameObject>            an object path from the file's top level ("Player/Knife"), or null
//   Ref<Transform>             the same; the field gets the object's transform
//   Ref<T>, T a Component      an object path (its first T) or {"object": path, "component": type}
//                              (that object's first component of the registered type), or null
//   std::vector<X>             an array of any of the above
//   plain structs              an object of their fields by name, once the struct is registered
//                              (ComponentRegistry::RegisterStruct)
// Copying copies values; a reference into the cloned tree is pointed at the matching copy.
// Engine types bring their codecs in headers of their own, which a registration includes:
// LayerMask (physics/layer_mask_codec.h), materials and meshes by name (render/asset_codecs.h),
// particle RandomFloat / RandomColor (particles/random_value_codec.h) and CallbackList
// (ui/callback_list_codec.h).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/base/errors.h"
#include "platform/content/content_root.h"
#include "platform/content/field_context.h"
#include "platform/content/field_list.h"
#include "platform/content/json.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

namespace engine {

namespace detail {
/// The registered name of a type (component, struct or enum), else its C++ name.
std::string TypeLabel(std::type_index type);
/// The fields of a registered plain struct; nullptr when it is not registered.
const FieldList* StructFields(std::type_index type);
/// The names of a registered enum's values; nullptr when it is not registered. Once registered,
/// the list stays at this address for the process (registering it again replaces it in place).
const std::vector<std::pair<std::string, int64_t>>* EnumValues(std::type_index type);
/// "one of "A", "B"" for a registered enum.
std::string EnumExpected(std::type_index type);

/// Reads the JSON form of a reference into a request (its `assign` left to the caller).
RefRequest ParseRef(const Json& value, ReadContext& context, bool componentAllowed,
                    const std::string& expected);

/// True for the field types whose reading defers a reference (Ref<T> and lists of them).
template <class T>
inline constexpr bool kHoldsRefs = false;
template <class T>
inline constexpr bool kHoldsRefs<Ref<T>> = true;
template <class T>
inline constexpr bool kHoldsRefs<std::vector<T>> = kHoldsRefs<T>;

int ReadInt(const Json& value, ReadContext& context);
uint32_t ReadUnsigned(const Json& value, ReadContext& context);
float ReadFloat(const Json& value, ReadContext& context);
void ReadFloats(const Json& value, ReadContext& context, float* out, int count, const char* expected);
void ReadInts(const Json& value, ReadContext& context, int* out, int count, const char* expected);
}  // namespace detail

/// Plain structs and enums (registered at run time); every other type has its own codec below.
template <class T, class Enable = void>
struct FieldCodec {
    static_assert(std::is_class_v<T>,
                  "unsupported serialized field type; see field_codec.h for the supported ones");
    static std::string Expected() { return "an object of " + detail::TypeLabel(typeid(T)) + " fields"; }
    static void Read(const Json& value, T& out, ReadContext& context) {
        Fields(context).Read(&out, value, context);
    }
    static void Copy(const T& from, T& to, CopyContext& context) {
        const FieldList* fields = detail::StructFields(typeid(T));
        if (fields == nullptr)
            throw InvalidOperationError("the struct " + detail::TypeLabel(typeid(T)) +
                                        " is a serialized field but was never registered");
        fields->Copy(&from, &to, context);
    }

  private:
    static const FieldList& Fields(ReadContext& context) {
        const FieldList* fields = detail::StructFields(typeid(T));
        if (fields == nullptr)
            context.Fail("the struct type " + detail::TypeLabel(typeid(T)) +
                         " is not registered (ComponentRegistry::RegisterStruct)");
        return *fields;
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string Expected() { return detail::EnumExpected(typeid(E)); }
    static void Read(const Json& value, E& out, ReadContext& context) {
        // Found once: a registered enum's values stay where they are (see EnumValues).
        static const std::vector<std::pair<std::string, int64_t>>* known = nullptr;
        const auto* values = known != nullptr ? known : (known = detail::EnumValues(typeid(E)));
        if (values == nullptr)
            context.Fail("the enum type " + detail::TypeLabel(typeid(E)) +
                         " is not registered (ComponentRegistry::RegisterEnum)");
        if (value.is_string())
            for (const auto& [name, number] : *values)
                if (name == value.get_ref<const std::string&>()) {
                    out = static_cast<E>(number);
                    return;
                }
        context.Expected(Expected(), value);
    }
    static void Copy(const E& from, E& to, CopyContext&) { to = from; }
};

template <>
struct FieldCodec<bool> {
    static std::string Expected() { return "true or false"; }
    static void Read(const Json& value, bool& out, ReadContext& context) {
        if (!value.is_boolean()) context.Expected(Expected(), value);
        out = value.get<bool>();
    }
    static void Copy(const bool& from, bool& to, CopyContext&) { to = from; }
};

template <>
struct FieldCodec<int> {
    static std::string Expected() { return "an integer"; }
    static void Read(const Json& value, int& out, ReadContext& context) {
        out = detail::ReadInt(value, context);
    }
    static void Copy(const int& from, int& to, CopyContext&) { to = from; }
};

template <>
struct FieldCodec<uint32_t> {
    static std::string Expected() { return "a whole number from 0 to 4294967295"; }
    static void Read(const Json& value, uint32_t& out, ReadContext& context) {
        out = detail::ReadUnsigned(value, context);
    }
    static void Copy(const uint32_t& from, uint32_t& to, CopyContext&) { to = from; }
};

template <>
struct FieldCodec<float> {
    static std::string Expected() { return "a number"; }
    static void Read(const Json& value, float& out, ReadContext& context) {
        out = detail::ReadFloat(value, context);
    }
    static void Copy(const float& from, float& to, CopyContext&) { to = from; }
};

template <>
struct FieldCodec<std::string> {
    static std::string Expected() { return "a string"; }
    static void Read(const Json& value, std::string& out, ReadContext& context) {
        if (!value.is_string()) context.Expected(Expected(), value);
        out = value.get<std::string>();
    }
    static void Copy(const std::string& from, std::string& to, CopyContext&) { to = from; }
};

template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    static std::string Expected() { return "an array of " + std::to_string(N) + " numbers"; }
    static void Read(const Json& value, glm::vec<N, float, glm::defaultp>& out, ReadContext& context) {
        static const std::string expected = Expected();
        detail::ReadFloats(value, context, &out[0], N, expected.c_str());
    }
    static void Copy(const glm::vec<N, float, glm::defaultp>& from, glm::vec<N, float, glm::defaultp>& to,
                     CopyContext&) {
        to = from;
    }
};

template <glm::length_t N>
struct FieldCodec<glm::vec<N, int, glm::defaultp>> {
    static std::string Expected() { return "an array of " + std::to_string(N) + " integers"; }
    static void Read(const Json& value, glm::vec<N, int, glm::defaultp>& out, ReadContext& context) {
        static const std::string expected = Expected();
        detail::ReadInts(value, context, &out[0], N, expected.c_str());
    }
    static void Copy(const glm::vec<N, int, glm::defaultp>& from, glm::vec<N, int, glm::defaultp>& to,
                     CopyContext&) {
        to = from;
    }
};

template <>
struct FieldCodec<glm::quat> {
    static std::string Expected() { return "Euler angles in degrees, an array of 3 numbers"; }
    static void Read(const Json& value, glm::quat& out, ReadContext& context) {
        glm::vec3 euler;
        detail::ReadFloats(value, context, &euler[0], 3, "Euler angles in degrees, an array of 3 numbers");
        out = EulerToQuat(euler);
    }
    static void Copy(const glm::quat& from, glm::quat& to, CopyContext&) { to = from; }
};

template <>
struct FieldCodec<ContentFile> {
    static std::string Expected() { return "a path inside the content folder, or \"\" for none"; }
    static void Read(const Json& value, ContentFile& out, ReadContext& context) {
        if (value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty())) {
            out = {};
            return;
        }
        if (!value.is_string()) context.Expected(Expected(), value);
        const std::string& path = value.get_ref<const std::string&>();
        std::string why;
        if (!ContentRoot::Resolve(path, why))
            context.Fail("cannot use the file " + Quoted(path) + ": " + why);
        out.path = path;
    }
    static void Copy(const ContentFile& from, ContentFile& to, CopyContext&) { to = from; }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static_assert(std::is_same_v<T, GameObject> || std::is_same_v<T, Transform> ||
                      std::is_base_of_v<Component, T>,
                  "serialized references point at a GameObject, a Transform or a Component");
    static constexpr bool kToComponent = std::is_base_of_v<Component, T>;

    static std::string Expected() {
        const std::string path = "an object path such as \"Player/Knife\"";
        if constexpr (kToComponent)
            return path + " (for its first " + detail::TypeLabel(typeid(T)) +
                   "), {\"object\": path, \"component\": type} or null";
        else
            return path + " or null";
    }

    static void Read(const Json& value, Ref<T>& out, ReadContext& context) {
        if (value.is_null()) {
            out = Ref<T>();
            return;
        }
        // Made once: the type's name is worked out from its type information, which is not cheap.
        static const std::string expected = Expected();
        RefRequest request = detail::ParseRef(value, context, kToComponent, expected);
        Ref<T>* field = &out;
        request.assign = [field](GameObject& target, Component* named) -> std::string {
            if constexpr (std::is_same_v<T, GameObject>) {
                *field = &target;
            } else if constexpr (std::is_same_v<T, Transform>) {
                *field = &target.transform();
            } else {
                T* found = named ? ComponentCast<T>(named) : target.GetComponent<T>();
                if (found == nullptr)
                    return (named ? "the component it names is not a " : "the object has no ") +
                           detail::TypeLabel(typeid(T));
                *field = found;
            }
            return {};
        };
        context.Defer(std::move(request));
    }

    static void Copy(const Ref<T>& from, Ref<T>& to, CopyContext& context) { to = context.Remap(from); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string Expected() { return "an array, each item " + FieldCodec<T>::Expected(); }
    static void Read(const Json& value, std::vector<T>& out, ReadContext& context) {
        if (!value.is_array()) context.Expected(Expected(), value);
        // Sized once and read in place: deferred references hold the items' addresses.
        out.clear();
        out.resize(value.size());
        for (size_t i = 0; i < value.size(); ++i) {
            PointerStep step(context, i);
            if constexpr (std::is_same_v<T, bool>) {
                bool item = false;
                FieldCodec<bool>::Read(value[i], item, context);
                out[i] = item;
            } else {
                FieldCodec<T>::Read(value[i], out[i], context);
            }
        }
    }
    static void Copy(const std::vector<T>& from, std::vector<T>& to, CopyContext& context) {
        if constexpr (std::is_same_v<T, bool>) {
            to = from;
        } else {
            to.resize(from.size());
            for (size_t i = 0; i < from.size(); ++i)
                FieldCodec<T>::Copy(from[i], to[i], context);
        }
    }
};

}  // namespace engine
