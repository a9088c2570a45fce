// Small builders for UI tests: elements placed by their centre in screen pixels.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace engine {

/// A new object under `parent` (or a root) whose rectangle of `size` is centred on `center`
/// (world units, which are screen pixels on a canvas of scale 1), with a T on it.
template <class T>
T& MakeElement(std::string name, GameObject* parent, glm::vec2 center, glm::vec2 size) {
    GameObject& object = CreateGameObject(std::move(name));
    if (parent != nullptr) object.transform().SetParent(&parent->transform());
    object.transform().SetPosition(glm::vec3(center, 0.0f));
    object.AddComponent<RectTransform>().sizeDelta = size;
    return object.AddComponent<T>();
}

}  // namespace engine
