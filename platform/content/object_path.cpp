/*
 * Resolves slash-separated object names to scene objects, and builds such a path back from an
 * object. There are two ways to resolve: a plain walk that scans the candidates anew at each step,
 * and a lookup that indexes a parent's children by name when a path first reaches it. The lookup
 * handles only success itself; on failure it reruns the plain walk, so both report errors in the
 * same words.
 */
#include "platform/content/object_path.h"

#include <algorithm>

#include "platform/content/json.h"

namespace engine {

namespace {
// Walks `path` step by step: the first step looks among `tops` (or, without them, the children of
// `root`), each later one among the children of the object found before. `where` names the
// place the first step looks in; messages are only put together when a step fails.
GameObject* Walk(const std::vector<GameObject*>* tops, const GameObject* root, std::string_view path,
                 const char* where, std::string& why) {
    const GameObject* parent = root;
    size_t start = 0;
    while (true) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view name = path.substr(start, end - start);
        if (name.empty()) {
            why = "the object path " + Quoted(path) + " has an empty step";
            return nullptr;
        }
        GameObject* found = nullptr;
        int matches = 0;
        // Scanning goes on after a match, because a second object of the same name must make the
        // step fail.
        const auto consider = [&](GameObject* candidate) {
            if (candidate == nullptr || candidate->name != name) return;
            found = candidate;
            ++matches;
        };
        if (tops != nullptr) {
            for (GameObject* candidate : *tops)
                consider(candidate);
        } else {
            const Transform& t = parent->transform();
            for (int i = 0; i < t.childCount(); ++i)
                consider(t.GetChild(i)->gameObject());
        }
        if (matches != 1) {
            // `start - 1` drops the slash before the failed step: if "Knife" fails in
            // "Player/Knife", `start` is 7 and the place reads as under "Player".
            const std::string place =
                start == 0 ? std::string(where) : "under " + Quoted(path.substr(0, start - 1));
            why = matches == 0 ? "no object named " + Quoted(name) + " " + place
                               : std::to_string(matches) + " objects are named " + Quoted(name) + " " +
                                     place + "; a path must name exactly one";
            return nullptr;
        }
        // A trailing slash does not end here: "Player/" goes round once more with an empty name
        // and is refused.
        if (end == path.size()) return found;
        tops = nullptr;
        parent = found;
        start = end + 1;
    }
}
}  // namespace

GameObject* FindByPath(const std::vector<GameObject*>& tops, std::string_view path, std::string& why) {
    return Walk(&tops, nullptr, path, "at the top of the file", why);
}

GameObject* FindChildByPath(GameObject& root, std::string_view path, std::string& why) {
    if (path.empty()) return &root;
    return Walk(nullptr, &root, path, "under the instance root", why);
}

// The null key stands for the top-level objects. The keys inside `Names` are views into the
// objects' own name strings, so renaming or destroying an object leaves them dangling. The
// returned reference survives later insertions, since unordered_map does not move its elements.
const PathLookup::Names& PathLookup::NamesUnder(const GameObject* parent) {
    const auto [place, added] = index.try_emplace(parent);
    Names& names = place->second;
    if (!added) return names;
    const auto count = [&](GameObject* candidate) {
        if (candidate == nullptr) return;
        Named& named = names[candidate->name];
        // With duplicates this holds the last one seen, so it means something only while `count`
        // is 1.
        named.object = candidate;
        ++named.count;
    };
    if (parent == nullptr) {
        for (GameObject* candidate : *tops)
            count(candidate);
    } else {
        const Transform& t = parent->transform();
        for (int i = 0; i < t.childCount(); ++i)
            count(t.GetChild(i)->gameObject());
    }
    return names;
}

GameObject* PathLookup::Find(std::string_view path, std::string& why) {
    if (root != nullptr && path.empty()) return root;
    const GameObject* parent = root;
    size_t start = 0;
    while (true) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view name = path.substr(start, end - start);
        const Names& names = NamesUnder(parent);
        // An empty step skips the index, so an object with an empty name cannot match it, just as
        // in `Walk`.
        const auto found = name.empty() ? names.end() : names.find(name);
        // An empty step, or anything but exactly one object of the name: the plain walk says which
        // step failed.
        if (found == names.end() || found->second.count != 1)
            return root != nullptr ? FindChildByPath(*root, path, why) : FindByPath(*tops, path, why);
        if (end == path.size()) return found->second.object;
        parent = found->second.object;
        start = end + 1;
    }
}

// Climbs from `target` and puts each parent's name in front. If `root` is not an ancestor, the
// climb ends at the topmost object and the path starts with its name.
std::string PathBelow(const GameObject& root, const GameObject& target) {
    std::string path;
    for (const GameObject* g = &target; g != nullptr && g != &root;) {
        path = path.empty() ? g->name : g->name + "/" + path;
        const Transform* parent = g->transform().parent();
        g = parent ? parent->gameObject() : nullptr;
    }
    return path;
}

}  // namespace engine
