// Object paths: how content names a scene object, by the names from a file's top level down,
// separated by '/' ("Player/Knife"). Each step must name exactly one object among the
// candidates (the top-level objects, then that object's children), so a path through two
// objects of the same name is refused rather than guessed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/game_object.h"

namespace engine {

/// The object at `path` starting among `tops`, or nullptr with `why` saying which step failed.
GameObject* FindByPath(const std::vector<GameObject*>& tops, std::string_view path, std::string& why);

/// The object at `path` below `root` ("Piece 1/Inner"); the empty path is `root` itself.
GameObject* FindChildByPath(GameObject& root, std::string_view path, std::string& why);

/// `target`'s path below `root` ("Piece 1/Inner"), empty for `root` itself; for messages.
std::string PathBelow(const GameObject& root, const GameObject& target);

}  // namespace engine
