// FieldRange: the values a numeric field may take, declared with the field's registration.
//
//   ComponentRegistry::RegisterStruct<Main>("ParticleMainSettings")
//       .Field("maxParticles", &Main::maxParticles, FieldRange{0, 100000});
//
// Content outside the range is refused at load like any bad value, with the file, the JSON pointer
// and the range ("expected an integer from 0 to 100000, got 2000000000"). Fields whose values size
// buffers or loops declare one, so no content can make the game run out of memory or time. For a
// vector field each component must lie in the range. Code may still set any value.
#pragma once

#include <string>
#include <type_traits>

#include <glm/glm.hpp>

#include "platform/content/field_context.h"
#include "platform/content/json.h"

namespace engine {

struct FieldRange {
    /// The lowest and highest value allowed, both included.
    double min = 0.0;
    double max = 0.0;
    /// Also allows exactly 0 below `min` (a burst interval: 0 for "all at once", else at least `min`).
    bool orZero = false;

    bool Contains(double value) const { return (value >= min && value <= max) || (orZero && value == 0.0); }
    /// "from 0 to 100000", "from 0.001 to 3600, or 0".
    std::string Describe() const;
};

namespace detail {

template <class T>
inline constexpr bool kRangeable = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;
template <glm::length_t N, class T>
inline constexpr bool kRangeable<glm::vec<N, T, glm::defaultp>> = std::is_arithmetic_v<T>;

/// Refuses `value` (the JSON of a read number) when `number` lies outside `range`; `kind` is
/// "an integer" or "a number".
void CheckRange(double number, const FieldRange& range, const char* kind, const Json& value,
                ReadContext& context);

/// Refuses a read value, or a component of a read vector, that lies outside `range`.
template <class T>
void CheckRange(const T& read, const FieldRange& range, const Json& value, ReadContext& context) {
    if constexpr (std::is_arithmetic_v<T>) {
        CheckRange(static_cast<double>(read), range, std::is_integral_v<T> ? "an integer" : "a number", value,
                   context);
    } else {
        for (glm::length_t i = 0; i < T::length(); ++i) {
            PointerStep step(context, static_cast<size_t>(i));
            CheckRange(read[i], range, value[static_cast<size_t>(i)], context);
        }
    }
}

}  // namespace detail

}  // namespace engine
