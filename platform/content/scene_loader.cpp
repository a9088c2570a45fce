#include "platform/content/scene_loader.h"

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>

#include "platform/base/log.h"
#include "platform/content/component_registry.h"
#include "platform/content/content_error.h"
#include "platform/content/content_root.h"
#include "platform/content/field_codec.h"
#include "platform/content/json_file.h"
#include "platform/content/object_path.h"
#include "platform/scene/world.h"

namespace engine {

namespace {

constexpr int kFormatVersion = 1;

const std::initializer_list<std::string_view> kObjectKeys = {"name",   "tag",       "layer",      "active",
                                                             "static", "transform", "components", "children"};
const std::initializer_list<std::string_view> kInstanceKeys = {"prefab", "name",   "tag",       "layer",
                                                               "active", "static", "transform", "overrides"};
const std::initializer_list<std::string_view> kComponentKeys = {"type", "enabled", "fields"};
const std::initializer_list<std::string_view> kTransformKeys = {"position", "rotation", "scale"};

std::string KeyList(std::initializer_list<std::string_view> keys) {
    std::string list;
    for (std::string_view key : keys)
        list += (list.empty() ? "" : ", ") + std::string(key);
    return list;
}

// Refuses any key of `value` (an object) outside `allowed`.
void CheckKeys(const Json& value, std::initializer_list<std::string_view> allowed, ReadContext& context,
               const char* what) {
    for (const auto& [key, item] : value.items())
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            PointerStep step(context, key);
            context.Fail("unknown key " + Quoted(key) + "; " + what + " takes: " + KeyList(allowed));
        }
}

void CheckVersion(const Json& document, ReadContext& context) {
    if (!document.contains("version")) return;
    PointerStep step(context, "version");
    const Json& version = document["version"];
    if (!version.is_number_integer() || version.get<int64_t>() != kFormatVersion)
        context.Expected("the format version " + std::to_string(kFormatVersion), version);
}

std::string What(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}

// Runs `step`, turning anything but a ContentError it throws (a component constructor's
// error, a programming mistake in a registration) into a refusal at the current pointer.
// `doing` and `what` say what failed ("creating " and the type's name), put together only then.
template <class F>
void Guarded(ReadContext& context, const char* doing, const std::string& what, F&& step) {
    try {
        step();
    } catch (const ContentError&) {
        throw;
    } catch (...) {
        context.Fail(doing + what + " failed: " + What(std::current_exception()));
    }
}

// The objects and references of one file, which its paths are resolved among.
struct FileScope {
    explicit FileScope(std::string file, std::string origin = {})
        : context(std::move(file), std::move(origin)) {}
    ReadContext context;
    std::vector<GameObject*> tops;
};

class Builder {
  public:
    LoadResult Scene(const Json& document, const std::string& file) {
        return Run(file, [&] {
            FileScope scope(file);
            ReadContext& context = scope.context;
            if (!document.is_object() || !document.contains("objects"))
                context.Expected("a scene: an object with \"objects\", the list of top-level objects",
                                 document);
            CheckKeys(document, {"version", "objects"}, context, "a scene");
            CheckVersion(document, context);
            PointerStep step(context, "objects");
            const Json& objects = document["objects"];
            if (!objects.is_array()) context.Expected("an array of objects", objects);
            for (size_t i = 0; i < objects.size(); ++i) {
                PointerStep item(context, i);
                scope.tops.push_back(entries[BuildEntry(objects[i], nullptr, scope)].object.Get());
            }
            Resolve(scope);
            return static_cast<Transform*>(nullptr);
        });
    }

    LoadResult Prefab(std::string_view path, Transform* parent) {
        return Run(std::string(path), [&] {
            BuildPrefabFile(std::string(path), nullptr, nullptr, "");
            return parent;
        });
    }

  private:
    struct Entry {
        Ref<GameObject> object;
        bool active = true;
        bool root = false;  // made without a parent: one of the load's top-level objects
    };

    // Runs a build; on success activates what it made (the roots under `parent`, which `build`
    // returns), on failure destroys it.
    template <class F>
    LoadResult Run(const std::string& file, F&& build) {
        LoadResult result;
        try {
            Transform* parent = build();
            Activate(parent);
            for (size_t index : roots)
                result.objects.push_back(entries[index].object);
        } catch (const ContentError& e) {
            result.error = e.what();
        } catch (...) {
            result.error = file + ": " + What(std::current_exception());
        }
        if (!result.ok()) {
            Discard();
            LogError(result.error);
        }
        return result;
    }

    size_t BuildEntry(const Json& value, Transform* parent, FileScope& scope) {
        ReadContext& context = scope.context;
        if (!value.is_object()) context.Expected("an object (or a prefab instance)", value);
        return value.contains("prefab") ? BuildInstance(value, parent, scope)
                                        : BuildObject(value, parent, scope);
    }

    size_t BuildObject(const Json& value, Transform* parent, FileScope& scope) {
        ReadContext& context = scope.context;
        CheckKeys(value, kObjectKeys, context, "an object");
        const size_t index = Create(parent, context);
        GameObject& object = *entries[index].object;
        ReadProperties(value, index, context);
        if (value.contains("components")) {
            PointerStep step(context, "components");
            const Json& components = value["components"];
            if (!components.is_array()) context.Expected("an array of components", components);
            for (size_t i = 0; i < components.size(); ++i) {
                PointerStep item(context, i);
                AddComponent(components[i], object, context);
            }
        }
        if (value.contains("children")) {
            PointerStep step(context, "children");
            const Json& children = value["children"];
            if (!children.is_array()) context.Expected("an array of objects", children);
            for (size_t i = 0; i < children.size(); ++i) {
                PointerStep item(context, i);
                BuildEntry(children[i], &object.transform(), scope);
            }
        }
        return index;
    }

    size_t BuildInstance(const Json& value, Transform* parent, FileScope& scope) {
        ReadContext& context = scope.context;
        CheckKeys(value, kInstanceKeys, context, "a prefab instance");
        const std::string instancePointer = context.Pointer();
        size_t index;
        {
            PointerStep step(context, "prefab");
            const Json& path = value["prefab"];
            if (!path.is_string())
                context.Expected("the path of a prefab file in the content folder (\"prefabs/soap.json\")",
                                 path);
            index = BuildPrefabFile(path.get<std::string>(), parent, &context,
                                    " (in the prefab instance at " + context.file() + ": " + instancePointer +
                                        ")" + context.origin());
        }
        ReadProperties(value, index, context);
        if (value.contains("overrides")) ApplyOverrides(value["overrides"], *entries[index].object, context);
        return index;
    }

    // Builds the prefab file `path` as a child of `parent`; returns its root's entry. File-level
    // problems are reported at `referrer`'s pointer (the instance's "prefab"), or against the
    // file itself for a prefab loaded directly.
    size_t BuildPrefabFile(const std::string& path, Transform* parent, ReadContext* referrer,
                           const std::string& origin) {
        const auto refuse = [&](const std::string& message) {
            if (referrer) referrer->Fail(message);
            throw ContentError(path, "", message);
        };
        std::string why;
        const auto file = ResolvePrefab(path, why);
        if (!file) refuse("cannot use the prefab " + Quoted(path) + ": " + why);
        const std::string key = file->string();
        if (std::find(openKeys.begin(), openKeys.end(), key) != openKeys.end()) {
            std::string chain;
            for (size_t i = std::find(openKeys.begin(), openKeys.end(), key) - openKeys.begin();
                 i < openNames.size(); ++i)
                chain += openNames[i] + " -> ";
            refuse("prefab cycle: " + chain + path);
        }
        const int limit = ContentRoot::Limits().maxPrefabNesting;
        if (static_cast<int>(openKeys.size()) >= limit)
            refuse("prefab instances nest deeper than the limit of " + std::to_string(limit));
        const Json& document = Document(key, *file, path, origin);

        FileScope scope(path, origin);
        ReadContext& context = scope.context;
        if (!document.is_object() || !document.contains("root"))
            context.Expected("a prefab: an object with \"root\", its one top-level object", document);
        CheckKeys(document, {"version", "root"}, context, "a prefab");
        CheckVersion(document, context);
        openKeys.push_back(key);
        openNames.push_back(path);
        size_t index;
        {
            PointerStep step(context, "root");
            index = BuildEntry(document["root"], parent, scope);
        }
        scope.tops.push_back(entries[index].object.Get());
        Resolve(scope);
        openKeys.pop_back();
        openNames.pop_back();
        return index;
    }

    // Found once per load, however many instances name it.
    std::optional<std::filesystem::path> ResolvePrefab(const std::string& path, std::string& why) {
        if (auto found = resolved.find(path); found != resolved.end()) return found->second;
        auto file = ContentRoot::Resolve(path, why);
        if (file) resolved.emplace(path, *file);
        return file;
    }

    // Read once per load, however many instances use it.
    const Json& Document(const std::string& key, const std::filesystem::path& file, const std::string& path,
                         const std::string& origin) {
        if (auto found = documents.find(key); found != documents.end()) return *found->second;
        try {
            return *documents.emplace(key, ReadJsonFileShared(file, path)).first->second;
        } catch (const ContentError& e) {
            throw ContentError(e.file(), e.pointer(), e.message() + origin);
        }
    }

    size_t Create(Transform* parent, ReadContext& context) {
        const int limit = ContentRoot::Limits().maxObjects;
        if (static_cast<int>(entries.size()) >= limit)
            context.Fail("the load makes more than the limit of " + std::to_string(limit) + " objects");
        GameObject& object = World::Current().CreateGameObject();
        // Off before anything is attached; Activate gives every object its authored flag.
        object.SetActive(false);
        entries.push_back({Ref<GameObject>(&object), true, parent == nullptr});
        if (parent)
            object.transform().SetParent(parent, false);
        else
            roots.push_back(entries.size() - 1);
        return entries.size() - 1;
    }

    // The keys plain objects and prefab instances share; for an instance they override its root.
    void ReadProperties(const Json& value, size_t index, ReadContext& context) {
        GameObject& object = *entries[index].object;
        for (const auto& [key, item] : value.items()) {
            PointerStep step(context, key);
            if (key == "name") {
                FieldCodec<std::string>::Read(item, object.name, context);
            } else if (key == "tag") {
                if (!item.is_string() || item.get_ref<const std::string&>().empty())
                    context.Expected("a tag, a non-empty string", item);
                object.tag = item.get<std::string>();
            } else if (key == "layer") {
                if (!item.is_number_integer() || item.get<int64_t>() < 0 || item.get<int64_t>() > 31)
                    context.Expected("a layer, an integer from 0 to 31", item);
                object.SetLayer(item.get<int>());
            } else if (key == "active") {
                FieldCodec<bool>::Read(item, entries[index].active, context);
            } else if (key == "static") {
                FieldCodec<bool>::Read(item, object.isStatic, context);
            } else if (key == "transform") {
                ReadTransform(item, object.transform(), context);
            }
        }
    }

    // Only the parts given replace the current ones.
    void ReadTransform(const Json& value, Transform& transform, ReadContext& context) {
        if (!value.is_object()) context.Expected("an object with position, rotation and scale", value);
        CheckKeys(value, kTransformKeys, context, "a transform");
        for (const auto& [key, item] : value.items()) {
            PointerStep step(context, key);
            if (key == "position") {
                glm::vec3 position = transform.localPosition();
                FieldCodec<glm::vec3>::Read(item, position, context);
                transform.SetLocalPosition(position);
            } else if (key == "scale") {
                glm::vec3 scale = transform.localScale();
                FieldCodec<glm::vec3>::Read(item, scale, context);
                transform.SetLocalScale(scale);
            } else {
                glm::vec3 euler;
                detail::ReadFloats(item, context, &euler[0], 3,
                                   "Euler angles in degrees, an array of 3 numbers");
                transform.SetLocalEulerAngles(euler);
            }
        }
    }

    void AddComponent(const Json& value, GameObject& object, ReadContext& context) {
        if (!value.is_object()) context.Expected("a component, an object with \"type\"", value);
        CheckKeys(value, kComponentKeys, context, "a component");
        if (!value.contains("type"))
            context.Fail("a component needs \"type\", the name of its registered type");
        const ComponentType* type;
        {
            PointerStep step(context, "type");
            const Json& name = value["type"];
            if (!name.is_string()) context.Expected("the name of a registered component type", name);
            type = ComponentRegistry::Find(name.get_ref<const std::string&>());
            if (type == nullptr)
                context.Fail("unknown component type " + Quoted(name.get_ref<const std::string&>()) +
                             "; no component is registered under that name");
        }
        Component* component = nullptr;
        Guarded(context, "creating ", type->name, [&] { component = &type->addTo(object); });
        if (value.contains("enabled")) {
            PointerStep step(context, "enabled");
            auto* behaviour = dynamic_cast<Behaviour*>(component);
            if (behaviour == nullptr)
                context.Fail(type->name + " is not a Behaviour, so it has no \"enabled\"");
            bool enabled = true;
            FieldCodec<bool>::Read(value["enabled"], enabled, context);
            behaviour->SetEnabled(enabled);
        }
        if (value.contains("fields")) {
            PointerStep step(context, "fields");
            ReadFields(*type, *component, value["fields"], context);
        }
    }

    void ReadFields(const ComponentType& type, Component& component, const Json& fields,
                    ReadContext& context) {
        Guarded(context, "reading ", type.name,
                [&] { type.fields.Read(type.fieldsOf(component), fields, context); });
    }

    // "overrides": {"child/path": {"Type": {fields}}}; "" is the instance root.
    void ApplyOverrides(const Json& overrides, GameObject& root, ReadContext& context) {
        PointerStep step(context, "overrides");
        if (!overrides.is_object())
            context.Expected("an object: child path -> component type -> fields", overrides);
        PathLookup paths(root);
        for (const auto& [path, byType] : overrides.items()) {
            PointerStep pathStep(context, path);
            std::string why;
            GameObject* target = paths.Find(path, why);
            if (target == nullptr) context.Fail("the override path leads nowhere: " + why);
            if (!byType.is_object()) context.Expected("an object: component type -> fields", byType);
            for (const auto& [typeName, fields] : byType.items()) {
                PointerStep typeStep(context, typeName);
                const ComponentType* type = ComponentRegistry::Find(typeName);
                if (type == nullptr) context.Fail("unknown component type " + Quoted(typeName));
                Component* component = FirstOf(*type, *target);
                if (component == nullptr)
                    context.Fail("the object " + Quoted(path.empty() ? root.name : path) + " has no " +
                                 typeName);
                ReadFields(*type, *component, fields, context);
            }
        }
    }

    static Component* FirstOf(const ComponentType& type, GameObject& object) {
        for (Component* c : object.GetComponents<Component>())
            if (type.isInstance(*c)) return c;
        return nullptr;
    }

    // Stage 2 for one file: every reference it read, among its own objects.
    void Resolve(FileScope& scope) {
        ReadContext& context = scope.context;
        PathLookup paths(scope.tops);
        for (RefRequest& request : context.Deferred()) {
            const auto refuse = [&](const std::string& message) {
                throw ContentError(context.file(), request.pointer, message + context.origin());
            };
            std::string why;
            GameObject* target = paths.Find(request.objectPath, why);
            if (target == nullptr)
                refuse("the reference " + Quoted(request.objectPath) + " leads nowhere: " + why);
            Component* named = nullptr;
            if (!request.componentType.empty()) {
                const ComponentType* type = ComponentRegistry::Find(request.componentType);
                if (type == nullptr) refuse("unknown component type " + Quoted(request.componentType));
                named = FirstOf(*type, *target);
                if (named == nullptr)
                    refuse("the reference " + Quoted(request.objectPath) +
                           " leads nowhere: that object has no " + request.componentType);
            }
            const std::string wrong = request.assign(*target, named);
            if (!wrong.empty())
                refuse("the reference " + Quoted(request.objectPath) + " does not fit: " + wrong);
        }
        context.Deferred().clear();
    }

    // Stage 3. Everything below the roots first, while the roots are still off (no hook runs),
    // then the roots, which wakes their trees.
    void Activate(Transform* parent) {
        for (const Entry& entry : entries)
            if (GameObject* g = entry.object.Get(); g && !entry.root) g->SetActive(entry.active);
        for (size_t index : roots) {
            GameObject* g = entries[index].object.Get();
            if (g == nullptr) continue;
            if (parent) g->transform().SetParent(parent, false);
            g->SetActive(entries[index].active);
        }
    }

    void Discard() {
        for (auto it = roots.rbegin(); it != roots.rend(); ++it)
            if (GameObject* g = entries[*it].object.Get()) DestroyImmediate(*g);
        entries.clear();
        roots.clear();
    }

    std::vector<Entry> entries;                                    // every object made, in creation order
    std::vector<size_t> roots;                                     // the entries made without a parent
    std::map<std::string, std::shared_ptr<const Json>> documents;  // prefab files read, by resolved path
    std::map<std::string, std::filesystem::path> resolved;         // prefab paths found, as authored
    std::vector<std::string> openKeys;   // prefab files being built, outermost first (resolved paths)
    std::vector<std::string> openNames;  // the same as authored, for messages
};

}  // namespace

LoadResult LoadSceneFile(std::string_view path) {
    try {
        const Json document = ReadContentJson(path);
        return LoadSceneDocument(document, std::string(path));
    } catch (const ContentError& e) {
        LogError(e.what());
        return {{}, e.what()};
    }
}

LoadResult LoadSceneDocument(const Json& document, const std::string& file) {
    return Builder().Scene(document, file);
}

LoadResult LoadPrefab(std::string_view path, Transform* parent) {
    return Builder().Prefab(path, parent);
}

}  // namespace engine
