#include "platform/content/object_path.h"

#include "platform/content/json.h"

namespace engine {

namespace {
std::vector<GameObject*> ChildrenOf(const GameObject& parent) {
    std::vector<GameObject*> children;
    const Transform& t = parent.transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (GameObject* child = t.GetChild(i)->gameObject()) children.push_back(child);
    return children;
}

// Walks `path` step by step from `candidates`; `where` names the place the first step looks in.
GameObject* Walk(std::vector<GameObject*> candidates, std::string_view path, std::string where,
                 std::string& why) {
    GameObject* found = nullptr;
    size_t start = 0;
    while (true) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view name = path.substr(start, end - start);
        if (name.empty()) {
            why = "the object path " + Quoted(path) + " has an empty step";
            return nullptr;
        }
        found = nullptr;
        int matches = 0;
        for (GameObject* candidate : candidates)
            if (candidate->name == name) {
                found = candidate;
                ++matches;
            }
        if (matches != 1) {
            why = matches == 0 ? "no object named " + Quoted(name) + " " + where
                               : std::to_string(matches) + " objects are named " + Quoted(name) + " " +
                                     where + "; a path must name exactly one";
            return nullptr;
        }
        if (end == path.size()) return found;
        candidates = ChildrenOf(*found);
        where = "under " + Quoted(path.substr(0, end));
        start = end + 1;
    }
}
}  // namespace

GameObject* FindByPath(const std::vector<GameObject*>& tops, std::string_view path, std::string& why) {
    return Walk(tops, path, "at the top of the file", why);
}

GameObject* FindChildByPath(GameObject& root, std::string_view path, std::string& why) {
    if (path.empty()) return &root;
    return Walk(ChildrenOf(root), path, "under the instance root", why);
}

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
