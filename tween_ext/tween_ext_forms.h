// Shared pieces of the tween families: the argument forms and the refusal of a missing target.
#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "platform/base/errors.h"
#include "platform/tween/tween_descr.h"

namespace tween_forms {

/// Members built on the library's own value tween last a second until the caller says otherwise.
inline constexpr float kValueTweenSeconds = 1.0f;

template <class T>
T& Need(T* target, const char* family, const char* operation) {
    if (target == nullptr)
        throw engine::NullReferenceError(std::string(family) + "." + operation +
                                         ": the target is missing; pass the object to animate");
    return *target;
}

/// The colour with only its alpha replaced.
inline glm::vec4 WithAlpha(glm::vec4 color, float alpha) {
    return {color.r, color.g, color.b, alpha};
}

}  // namespace tween_forms
