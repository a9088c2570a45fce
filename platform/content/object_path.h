// Object paths: how content names a scene object, by the names from a file's top level down,
// separated by '/' ("Player/Knife"). Each step must name exactly one object among the
// candidates (the top-level objects, then that object's children), so a path through two
// objects of the same name is refused rather than guessed.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/game_object.h"

namespace engine {

/// The object at `path` starting among `tops`, or nullptr with `why` saying which step failed.
GameObject* FindByPath(const std::vector<GameObject*>& tops, std::string_view path, std::string& why);

/// The object at `path` below `root` ("Piece 1/Inner"); the empty path is `root` itself.
GameObject* FindChildByPath(GameObject& root, std::string_view path, std::string& why);

/// FindByPath (or FindChildByPath) for many paths among the same objects (a file's references, an
/// instance's overrides): each object's children are looked through once, not once per path. The
/// objects and their names must not change while it is in use; it borrows `tops` or `root`.
class PathLookup {
  public:
    /// Paths from among `tops`, as FindByPath.
    explicit PathLookup(const std::vector<GameObject*>& tops) : tops(&tops) {}
    /// Paths below `root`, as FindChildByPath.
    explicit PathLookup(GameObject& root) : root(&root) {}

    /// The object at `path`, or nullptr with `why` in the plain walk's words.
    GameObject* Find(std::string_view path, std::string& why);

  private:
    struct Named {
        GameObject* object = nullptr;
        int count = 0;  // objects of this name among the candidates
    };
    using Names = std::unordered_map<std::string_view, Named>;
    const Names& NamesUnder(const GameObject* parent);  // nullptr: the tops

    const std::vector<GameObject*>* tops = nullptr;
    GameObject* root = nullptr;
    std::unordered_map<const GameObject*, Names> index;
};

/// `target`'s path below `root` ("Piece 1/Inner"), empty for `root` itself; for messages.
std::string PathBelow(const GameObject& root, const GameObject& target);

}  // namespace engine
