#include "platform/content/scene_loader.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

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

constexpr uint32_t kNone = UINT32_MAX;
constexpr size_t kNoParent = SIZE_MAX;
constexpr size_t kNotReplayed = SIZE_MAX;

// One thing the loader did while building a prefab file. The first time a load builds a file it
// keeps these, and later instances of the file are made by doing them again instead of walking and
// checking its JSON anew (a level names the same few soap prefabs over and over, each of some fifty
// pieces).
struct Step {
    enum class Kind : uint8_t {
        Create,    // a new object under `object` (kNone: under the parent the build was given), with
                   // `count` components to come
        Name,      // `text`
        Tag,       // `text`
        Layer,     // `count`
        Active,    // the authored active flag, `flag`
        Static,    // `flag`
        Position,  // `vector`
        Scale,     // `vector`
        Rotation,  // Euler angles in degrees, `vector`
        Add,       // a component of `type`
        Enabled,   // `flag`, for `component`
        Field,     // `field` of `component` read from `value`
        Resolve,   // the references read since the file began, resolved: `count` Target steps follow
        Target,    // one reference's target object and named component (kNone without one)
    };
    Kind kind;
    bool flag = false;
    uint32_t object = kNone;     // an entry: load-wide while kept, relative to the first one in a template
    uint32_t component = kNone;  // a component the load added: numbered the same way
    uint32_t count = 0;
    const ComponentType* type = nullptr;
    const FieldInfo* field = nullptr;
    const Json* value = nullptr;  // inside a document the load holds
    glm::vec3 vector{0.0f};
    std::string text;
};

// A prefab file a template is built from.
struct Source {
    std::string path;                      // as authored
    std::string key;                       // as resolved
    std::shared_ptr<const Json> document;  // as read when the template was made
};

// What a prefab file's later instances are built from. Kept for the process: a later load uses it
// while each of its files still resolves to the same file with the same document (json_file.h keeps
// documents while their files are unchanged) and no field list has changed since.
struct Template {
    std::vector<Step> steps;
    size_t objects = 0;           // entries it makes
    size_t depth = 0;             // prefab files on its deepest chain, itself included
    std::vector<Source> sources;  // the prefab files it is built from, itself included
    uint64_t fieldRevision = 0;   // FieldList::Revision() when it was made
};

// Few distinct prefab files exist; the bound only guards against a caller that loads a whole folder.
constexpr size_t kMaxKeptTemplates = 256;

// Never destroyed: freeing them as the process exits is work for nothing.
std::map<std::string, std::shared_ptr<const Template>>& KeptTemplates() {
    static auto* kept = new std::map<std::string, std::shared_ptr<const Template>>;
    return *kept;
}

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
                scope.tops.push_back(entries[BuildEntry(objects[i], kNoParent, scope)].object.Get());
            }
            Resolve(scope);
            return static_cast<Transform*>(nullptr);
        });
    }

    LoadResult Prefab(std::string_view path, Transform* parent) {
        return Run(std::string(path), [&] {
            BuildPrefabFile(std::string(path), kNoParent, nullptr, [] { return std::string(); });
            return parent;
        });
    }

  private:
    struct Entry {
        Ref<GameObject> object;
        bool active = true;
        bool root = false;  // made without a parent: one of the load's top-level objects
    };

    // A prefab file being built from its JSON, whose steps become its template.
    struct Recording {
        size_t steps, entries, components, files;
        size_t open;  // prefab files open around it
        bool spoiled = false;
    };

    using OriginText = std::function<std::string()>;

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

    size_t BuildEntry(const Json& value, size_t parent, FileScope& scope) {
        ReadContext& context = scope.context;
        if (!value.is_object()) context.Expected("an object (or a prefab instance)", value);
        return value.contains("prefab") ? BuildInstance(value, parent, scope)
                                        : BuildObject(value, parent, scope);
    }

    size_t BuildObject(const Json& value, size_t parent, FileScope& scope) {
        ReadContext& context = scope.context;
        CheckKeys(value, kObjectKeys, context, "an object");
        const size_t index = Create(parent, &context);
        GameObject& object = *entries[index].object;
        ReadProperties(value, index, context);
        if (value.contains("components")) {
            PointerStep step(context, "components");
            const Json& components = value["components"];
            if (!components.is_array()) context.Expected("an array of components", components);
            object.ReserveComponents(components.size());
            for (size_t i = 0; i < components.size(); ++i) {
                PointerStep item(context, i);
                AddComponent(components[i], index, object, context);
            }
        }
        if (value.contains("children")) {
            PointerStep step(context, "children");
            const Json& children = value["children"];
            if (!children.is_array()) context.Expected("an array of objects", children);
            for (size_t i = 0; i < children.size(); ++i) {
                PointerStep item(context, i);
                BuildEntry(children[i], index, scope);
            }
        }
        return index;
    }

    size_t BuildInstance(const Json& value, size_t parent, FileScope& scope) {
        ReadContext& context = scope.context;
        CheckKeys(value, kInstanceKeys, context, "a prefab instance");
        size_t index;
        {
            PointerStep step(context, "prefab");
            const Json& path = value["prefab"];
            if (!path.is_string())
                context.Expected("the path of a prefab file in the content folder (\"prefabs/soap.json\")",
                                 path);
            // Only a build from the file's JSON names the instance in its messages; the pointer is
            // the instance's own, without the "prefab" step.
            const OriginText origin = [&context] {
                std::string instance = context.Pointer();
                instance.resize(instance.size() - std::string_view("/prefab").size());
                return " (in the prefab instance at " + context.file() + ": " +
                       (instance.empty() ? std::string("/") : instance) + ")" + context.origin();
            };
            index = BuildPrefabFile(path.get_ref<const std::string&>(), parent, &context, origin);
        }
        ReadProperties(value, index, context);
        if (value.contains("overrides")) ApplyOverrides(value["overrides"], *entries[index].object, context);
        return index;
    }

    // Builds the prefab file `path` as a child of entry `parent`; returns its root's entry.
    // File-level problems are reported at `referrer`'s pointer (the instance's "prefab"), or
    // against the file itself for a prefab loaded directly.
    size_t BuildPrefabFile(const std::string& path, size_t parent, ReadContext* referrer,
                           const OriginText& origin) {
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
        deepestOpen = std::max(deepestOpen, openKeys.size());
        if (const Template* kept = FindTemplate(key))
            if (const size_t index = Replay(*kept, path, parent); index != kNotReplayed) return index;
        return BuildFromJson(key, *file, path, parent, origin());
    }

    // The first build of a file in a load, which checks all of it and keeps its steps.
    size_t BuildFromJson(const std::string& key, const std::filesystem::path& file, const std::string& path,
                         size_t parent, const std::string& origin) {
        const Json& document = Document(key, file, path, origin);

        FileScope scope(path, origin);
        ReadContext& context = scope.context;
        if (!document.is_object() || !document.contains("root"))
            context.Expected("a prefab: an object with \"root\", its one top-level object", document);
        CheckKeys(document, {"version", "root"}, context, "a prefab");
        CheckVersion(document, context);
        recordings.push_back({journal.size(), entries.size(), made.size(), files.size(), openKeys.size()});
        files.push_back({path, key, nullptr});
        const size_t outerDeepest = std::exchange(deepestOpen, openKeys.size());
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
        const Recording done = recordings.back();
        recordings.pop_back();
        if (!done.spoiled) Keep(key, done);
        deepestOpen = std::max(outerDeepest, deepestOpen);
        if (recordings.empty()) {
            journal.clear();
            files.clear();
        }
        return index;
    }

    // Makes the steps of a finished recording the file's template.
    void Keep(const std::string& key, const Recording& done) {
        Template kept;
        kept.objects = entries.size() - done.entries;
        kept.depth = deepestOpen - done.open + 1;
        for (size_t i = done.files; i < files.size(); ++i) {
            const Source& file = files[i];
            if (std::any_of(kept.sources.begin(), kept.sources.end(),
                            [&](const Source& s) { return s.key == file.key; }))
                continue;
            const auto document = documents.find(file.key);
            if (document == documents.end()) return;
            kept.sources.push_back({file.path, file.key, document->second});
        }
        kept.fieldRevision = FieldList::Revision();
        kept.steps.assign(journal.begin() + static_cast<std::ptrdiff_t>(done.steps), journal.end());
        for (Step& step : kept.steps) {
            if (step.kind == Step::Kind::Create && (step.object == kNone || step.object < done.entries)) {
                step.object = kNone;  // the file's root: under whatever parent an instance has
            } else if (step.object != kNone) {
                if (step.object < done.entries) return;  // reaches outside the file: never replayed
                step.object -= static_cast<uint32_t>(done.entries);
            }
            if (step.component != kNone) {
                if (step.component < done.components) return;
                step.component -= static_cast<uint32_t>(done.components);
            }
        }
        // Each object makes room for its components at once.
        std::vector<size_t> creates;
        for (size_t i = 0; i < kept.steps.size(); ++i) {
            Step& step = kept.steps[i];
            if (step.kind == Step::Kind::Create) {
                step.count = 0;
                creates.push_back(i);
            } else if (step.kind == Step::Kind::Add && step.object < creates.size()) {
                ++kept.steps[creates[step.object]].count;
            }
        }
        auto made = std::make_shared<const Template>(std::move(kept));
        auto& store = KeptTemplates();
        if (store.size() >= kMaxKeptTemplates) store.clear();
        store[key] = made;
        templates[key] = std::move(made);
    }

    // Builds an instance from its file's template; kNotReplayed (with nothing left made) when what
    // lies around this instance could make the build fail, which only the JSON can say in its words.
    size_t Replay(const Template& kept, const std::string& path, size_t parent) {
        const ContentLimits& limits = ContentRoot::Limits();
        if (entries.size() + kept.objects > static_cast<size_t>(std::max(limits.maxObjects, 0)))
            return kNotReplayed;
        if (openKeys.size() + kept.depth > static_cast<size_t>(std::max(limits.maxPrefabNesting, 0)))
            return kNotReplayed;
        for (const Source& file : kept.sources)
            if (std::find(openKeys.begin(), openKeys.end(), file.key) != openKeys.end()) return kNotReplayed;
        const size_t entryBase = entries.size(), madeBase = made.size(), rootsBase = roots.size();
        const size_t journalBase = journal.size();
        const bool keeping = !recordings.empty();
        ReadContext context(path);
        context.SetExplains(false);  // a failing replay gives way to the JSON build, which explains
        try {
            for (size_t i = 0; i < kept.steps.size(); ++i) {
                const size_t first = i;
                Do(kept.steps[i], kept, i, entryBase, madeBase, parent, context);
                if (keeping)
                    for (size_t done = first; done <= i; ++done)
                        Journal(kept.steps[done], entryBase, madeBase, parent);
            }
        } catch (...) {
            // Never woken, so it goes without a hook; the JSON build says what is wrong.
            if (entries.size() > entryBase)
                if (GameObject* g = entries[entryBase].object.Get()) DestroyImmediate(*g);
            entries.resize(entryBase);
            made.resize(madeBase);
            roots.resize(rootsBase);
            journal.resize(journalBase);
            return kNotReplayed;
        }
        if (keeping) files.insert(files.end(), kept.sources.begin(), kept.sources.end());
        deepestOpen = std::max(deepestOpen, openKeys.size() + kept.depth - 1);
        return entryBase;
    }

    // One step of a replay; a Resolve takes its Target steps with it (`i` moves past them).
    void Do(const Step& step, const Template& kept, size_t& i, size_t entryBase, size_t madeBase,
            size_t parent, ReadContext& context) {
        const auto object = [&](uint32_t local) -> GameObject& {
            return *entries[entryBase + local].object.RawPointer();
        };
        switch (step.kind) {
            case Step::Kind::Create: {
                const size_t index = Create(step.object == kNone ? parent : entryBase + step.object, nullptr);
                if (step.count > 0) entries[index].object.RawPointer()->ReserveComponents(step.count);
                break;
            }
            case Step::Kind::Name:
                object(step.object).name = step.text;
                break;
            case Step::Kind::Tag:
                object(step.object).tag = step.text;
                break;
            case Step::Kind::Layer:
                object(step.object).SetLayer(static_cast<int>(step.count));
                break;
            case Step::Kind::Active:
                entries[entryBase + step.object].active = step.flag;
                break;
            case Step::Kind::Static:
                object(step.object).isStatic = step.flag;
                break;
            case Step::Kind::Position:
                object(step.object).transform().SetLocalPosition(step.vector);
                break;
            case Step::Kind::Scale:
                object(step.object).transform().SetLocalScale(step.vector);
                break;
            case Step::Kind::Rotation:
                object(step.object).transform().SetLocalEulerAngles(step.vector);
                break;
            case Step::Kind::Add:
                made.push_back(&step.type->addTo(object(step.object)));
                break;
            case Step::Kind::Enabled:
                if (auto* behaviour = dynamic_cast<Behaviour*>(made[madeBase + step.component]))
                    behaviour->SetEnabled(step.flag);
                else
                    throw std::logic_error("not a Behaviour");
                break;
            case Step::Kind::Field:
                step.field->read(step.type->fieldsOf(*made[madeBase + step.component]), *step.value, context);
                break;
            case Step::Kind::Resolve: {
                std::vector<RefRequest>& deferred = context.Deferred();
                if (step.count > deferred.size() || i + step.count >= kept.steps.size())
                    throw std::logic_error("references out of step");
                const size_t first = deferred.size() - step.count;
                for (size_t k = first; k < deferred.size(); ++k) {
                    const Step& target = kept.steps[++i];
                    Component* named =
                        target.component == kNone ? nullptr : made[madeBase + target.component];
                    if (!deferred[k].assign(object(target.object), named).empty())
                        throw std::logic_error("a reference does not fit");
                }
                deferred.resize(first);
                break;
            }
            case Step::Kind::Target:
                throw std::logic_error("a reference target out of step");
        }
    }

    // Keeps a replayed step for the recordings around it, numbered load-wide.
    void Journal(const Step& step, size_t entryBase, size_t madeBase, size_t parent) {
        Step& kept = journal.emplace_back(step);
        if (step.kind == Step::Kind::Create && step.object == kNone)
            kept.object = parent == kNoParent ? kNone : static_cast<uint32_t>(parent);
        else if (step.object != kNone)
            kept.object += static_cast<uint32_t>(entryBase);
        if (step.component != kNone) kept.component += static_cast<uint32_t>(madeBase);
    }

    bool Keeping() const { return !recordings.empty(); }
    void Spoil() {
        for (Recording& r : recordings)
            r.spoiled = true;
    }
    Step& Record(Step::Kind kind, size_t object) {
        Step& step = journal.emplace_back();
        step.kind = kind;
        step.object = object == kNoParent ? kNone : static_cast<uint32_t>(object);
        return step;
    }

    // The entry of an object this load made (entries are in creation order), or kNone.
    uint32_t EntryOf(const GameObject& object) const {
        const auto found = std::lower_bound(
            entries.begin(), entries.end(), object.creationRank(),
            [](const Entry& e, size_t rank) { return e.object.RawPointer()->creationRank() < rank; });
        if (found == entries.end() || found->object.RawPointer() != &object) return kNone;
        return static_cast<uint32_t>(found - entries.begin());
    }
    // The number of a component this load added, or kNone.
    uint32_t MadeIndexOf(const Component& component) const {
        for (size_t i = made.size(); i-- > 0;)
            if (made[i] == &component) return static_cast<uint32_t>(i);
        return kNone;
    }

    // The template of the prefab file `key`, or nullptr. One an earlier load made is checked once
    // per load: each of its files must still resolve to the same file holding the same document.
    const Template* FindTemplate(const std::string& key) {
        if (const auto found = templates.find(key); found != templates.end()) return found->second.get();
        auto& store = KeptTemplates();
        const auto found = store.find(key);
        if (found == store.end()) return nullptr;
        const std::shared_ptr<const Template> kept = found->second;
        if (!StillCurrent(*kept)) {
            store.erase(found);
            return nullptr;
        }
        for (const Source& file : kept->sources) {
            resolved.emplace(file.path, file.key);
            documents.emplace(file.key, file.document);
        }
        return templates.emplace(key, kept).first->second.get();
    }

    static bool StillCurrent(const Template& kept) {
        if (kept.fieldRevision != FieldList::Revision()) return false;
        for (const Source& file : kept.sources) {
            std::string why;
            const auto found = ContentRoot::Resolve(file.path, why);
            if (!found || found->string() != file.key) return false;
            try {
                if (ReadJsonFileShared(*found, file.path) != file.document) return false;
            } catch (...) {
                return false;  // the JSON build says what is wrong with it now
            }
        }
        return true;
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

    // A new inactive object under entry `parent`; `context` checks the object limit (a replay
    // has checked it for all its objects at once).
    size_t Create(size_t parent, ReadContext* context) {
        if (context) {
            const int limit = ContentRoot::Limits().maxObjects;
            if (static_cast<int>(entries.size()) >= limit)
                context->Fail("the load makes more than the limit of " + std::to_string(limit) + " objects");
            if (Keeping()) Record(Step::Kind::Create, parent);
        }
        GameObject& object = World::Current().CreateGameObject();
        // Off before anything is attached; Activate gives every object its authored flag.
        object.SetActive(false);
        entries.push_back({Ref<GameObject>(&object), true, parent == kNoParent});
        if (parent != kNoParent)
            object.transform().SetParent(&entries[parent].object.RawPointer()->transform(), false);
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
                if (Keeping()) Record(Step::Kind::Name, index).text = object.name;
            } else if (key == "tag") {
                if (!item.is_string() || item.get_ref<const std::string&>().empty())
                    context.Expected("a tag, a non-empty string", item);
                object.tag = item.get<std::string>();
                if (Keeping()) Record(Step::Kind::Tag, index).text = object.tag;
            } else if (key == "layer") {
                if (!item.is_number_integer() || item.get<int64_t>() < 0 || item.get<int64_t>() > 31)
                    context.Expected("a layer, an integer from 0 to 31", item);
                object.SetLayer(item.get<int>());
                if (Keeping()) Record(Step::Kind::Layer, index).count = static_cast<uint32_t>(object.layer());
            } else if (key == "active") {
                FieldCodec<bool>::Read(item, entries[index].active, context);
                if (Keeping()) Record(Step::Kind::Active, index).flag = entries[index].active;
            } else if (key == "static") {
                FieldCodec<bool>::Read(item, object.isStatic, context);
                if (Keeping()) Record(Step::Kind::Static, index).flag = object.isStatic;
            } else if (key == "transform") {
                ReadTransform(item, index, object.transform(), context);
            }
        }
    }

    // Only the parts given replace the current ones.
    void ReadTransform(const Json& value, size_t index, Transform& transform, ReadContext& context) {
        if (!value.is_object()) context.Expected("an object with position, rotation and scale", value);
        CheckKeys(value, kTransformKeys, context, "a transform");
        for (const auto& [key, item] : value.items()) {
            PointerStep step(context, key);
            if (key == "position") {
                glm::vec3 position = transform.localPosition();
                FieldCodec<glm::vec3>::Read(item, position, context);
                transform.SetLocalPosition(position);
                if (Keeping()) Record(Step::Kind::Position, index).vector = position;
            } else if (key == "scale") {
                glm::vec3 scale = transform.localScale();
                FieldCodec<glm::vec3>::Read(item, scale, context);
                transform.SetLocalScale(scale);
                if (Keeping()) Record(Step::Kind::Scale, index).vector = scale;
            } else {
                glm::vec3 euler;
                detail::ReadFloats(item, context, &euler[0], 3,
                                   "Euler angles in degrees, an array of 3 numbers");
                transform.SetLocalEulerAngles(euler);
                if (Keeping()) Record(Step::Kind::Rotation, index).vector = euler;
            }
        }
    }

    void AddComponent(const Json& value, size_t index, GameObject& object, ReadContext& context) {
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
        const uint32_t number = static_cast<uint32_t>(made.size());
        made.push_back(component);
        if (Keeping()) Record(Step::Kind::Add, index).type = type;
        if (value.contains("enabled")) {
            PointerStep step(context, "enabled");
            auto* behaviour = dynamic_cast<Behaviour*>(component);
            if (behaviour == nullptr)
                context.Fail(type->name + " is not a Behaviour, so it has no \"enabled\"");
            bool enabled = true;
            FieldCodec<bool>::Read(value["enabled"], enabled, context);
            behaviour->SetEnabled(enabled);
            if (Keeping()) {
                Step& kept = Record(Step::Kind::Enabled, kNoParent);
                kept.component = number;
                kept.flag = enabled;
            }
        }
        if (value.contains("fields")) {
            PointerStep step(context, "fields");
            ReadFields(*type, *component, number, value["fields"], context);
        }
    }

    // `number` is the component's among those the load added (kNone: it is none of them).
    void ReadFields(const ComponentType& type, Component& component, uint32_t number, const Json& fields,
                    ReadContext& context) {
        Guarded(context, "reading ", type.name,
                [&] { type.fields.Read(type.fieldsOf(component), fields, context); });
        if (!Keeping()) return;
        if (number == kNone) {
            Spoil();
            return;
        }
        for (const auto& [key, value] : fields.items()) {
            Step& kept = Record(Step::Kind::Field, kNoParent);
            kept.component = number;
            kept.type = &type;
            kept.field = type.fields.Find(key);
            kept.value = &value;
        }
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
                ReadFields(*type, *component, Keeping() ? MadeIndexOf(*component) : kNone, fields, context);
            }
        }
    }

    static Component* FirstOf(const ComponentType& type, GameObject& object) {
        return object.FindComponent([&](const Component& c) { return type.isInstance(c); });
    }

    // Stage 2 for one file: every reference it read, among its own objects.
    void Resolve(FileScope& scope) {
        ReadContext& context = scope.context;
        PathLookup paths(scope.tops);
        const bool recording = Keeping();
        if (recording)
            Record(Step::Kind::Resolve, kNoParent).count = static_cast<uint32_t>(context.Deferred().size());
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
            if (recording) {
                Step& kept = Record(Step::Kind::Target, kNoParent);
                kept.object = EntryOf(*target);
                kept.component = named ? MadeIndexOf(*named) : kNone;
                if (kept.object == kNone || (named && kept.component == kNone)) Spoil();
            }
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
    std::vector<Component*> made;                                  // every component added, in order
    std::map<std::string, std::shared_ptr<const Json>> documents;  // prefab files read, by resolved path
    std::map<std::string, std::filesystem::path> resolved;         // prefab paths found, as authored
    std::vector<std::string> openKeys;   // prefab files being built, outermost first (resolved paths)
    std::vector<std::string> openNames;  // the same as authored, for messages
    std::map<std::string, std::shared_ptr<const Template>>
        templates;                      // by resolved path: usable in this load
    std::vector<Recording> recordings;  // files being built from JSON, outermost first
    std::vector<Step> journal;          // what those are doing
    std::vector<Source> files;          // the prefab files they are built from so far
    size_t deepestOpen = 0;  // the most prefab files open at once since the innermost recording began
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
