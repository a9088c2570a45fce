/*
 * Keeps the ordered list of scene files and turns a request by index or name into a scene change
 * at the end of the frame. Both LoadScene forms get their Scene from GetSceneByBuildIndex and pass
 * it to Request, which reads the file now and queues a callback that builds the objects and then
 * runs the listeners. The list, the listeners and the one replacement scene share a process-wide
 * state. The list fills itself on first use, and the process reset registered at the end clears
 * all three.
 */
#include "platform/content/scene_manager.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "platform/base/log.h"
#include "platform/base/process_reset.h"
#include "platform/content/content_error.h"
#include "platform/content/content_root.h"
#include "platform/content/field_context.h"
#include "platform/content/json_file.h"
#include "platform/content/scene_loader.h"
#include "platform/scene/world.h"

namespace engine {

namespace {
struct Listener {
    int handle;
    std::function<void(const Scene&)> call;
};

struct State {
    // Unset means not read yet. A set but empty list means a build without scenes, and is not read
    // again.
    std::optional<std::vector<std::string>> buildList;
    std::vector<Listener> listeners;
    // Reset leaves this counting, so a handle kept from before a Reset cannot match a listener
    // added after it.
    int nextHandle = 1;
    // A file on disk played in place of one build-list scene (ReplaceScene).
    std::optional<Scene> replacement;
};

State& Manager() {
    static State state;
    return state;
}

// Only the last extension goes: "scenes/a.b.json" gives "a.b".
std::string SceneName(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

// ReadBuildList sets the list even when it refuses the file, so the dereference holds. The
// reference points into the shared state: do not keep it across SetBuildList, ReadBuildList or
// Reset.
const std::vector<std::string>& BuildList() {
    if (!Manager().buildList) SceneManager::ReadBuildList();
    return *Manager().buildList;
}

std::vector<std::string> ParseBuildList(const Json& document, const std::string& file) {
    ReadContext context(file);
    if (!document.is_object() || !document.contains("scenes"))
        context.Expected("a build list: an object with \"scenes\", the scene files in build order", document);
    for (const auto& [key, value] : document.items())
        if (key != "scenes" && key != "version") {
            PointerStep step(context, key);
            context.Fail("unknown key " + Quoted(key) + "; a build list takes: scenes, version");
        }
    PointerStep step(context, "scenes");
    const Json& scenes = document["scenes"];
    if (!scenes.is_array()) context.Expected("an array of scene files", scenes);
    std::vector<std::string> paths;
    std::set<std::string> names;
    for (size_t i = 0; i < scenes.size(); ++i) {
        // Together with the step for "scenes", this puts the entry's index in the place a message
        // names, so a bad second entry is reported at /scenes/1.
        PointerStep item(context, i);
        if (!scenes[i].is_string())
            context.Expected("the path of a scene file in the content folder", scenes[i]);
        const std::string path = scenes[i].get<std::string>();
        std::string why;
        if (!ContentRoot::Resolve(path, why))
            context.Fail("cannot use the scene " + Quoted(path) + ": " + why);
        // LoadScene by name has to find one scene, so the folder does not count: "a/x.json" and
        // "b/x.json" are both "x" and the list is refused.
        if (!names.insert(SceneName(path)).second)
            context.Fail("two scenes are named " + Quoted(SceneName(path)) + "; scene names must differ");
        paths.push_back(path);
    }
    return paths;
}

void NotifyLoaded(const Scene& scene) {
    // A copy: a listener may add or remove listeners.
    const std::vector<Listener> listeners = Manager().listeners;
    // Because of the copy, a listener removed during this pass is still called, and one added
    // during it is first called for the next scene.
    for (const Listener& listener : listeners) {
        // Caught per listener, so one that throws does not keep the later ones from running.
        try {
            listener.call(scene);
        } catch (const std::exception& e) {
            LogError("a sceneLoaded listener threw for scene " + Quoted(scene.name) + ": " + e.what());
        } catch (...) {
            LogError("a sceneLoaded listener threw for scene " + Quoted(scene.name));
        }
    }
}

bool Request(const Scene& scene) {
    if (!World::Exists()) {
        LogError("SceneManager::LoadScene(" + Quoted(scene.name) + "): no World exists to load into");
        return false;
    }
    std::shared_ptr<const Json> document;
    const std::optional<Scene>& replacement = Manager().replacement;
    const bool onDisk = replacement && replacement->buildIndex == scene.buildIndex;
    try {
        // A replacement's path is opened as given on disk; a build-list path is looked up in the
        // content folder.
        document = onDisk ? ReadJsonFileShared(scene.path, scene.path) : ReadContentJsonShared(scene.path);
    } catch (const ContentError& e) {
        LogError(std::string(e.what()) + "; the current scene stays");
        return false;
    }
    // The callback runs after this function has returned, so it shares ownership of the document
    // and holds its own copy of the scene. Changing the build list in between does not affect it.
    World::Current().RequestSceneLoad(
        [document, scene] {
            // Listeners hear nothing of a scene whose content was refused.
            if (LoadSceneDocument(*document, scene.path).ok()) NotifyLoaded(scene);
        },
        scene.buildIndex, scene.name);
    return true;
}
}  // namespace

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(BuildList().size());
}

Scene SceneManager::activeScene() {
    if (!World::Exists()) return {};
    const World& world = World::Current();
    Scene scene = GetSceneByBuildIndex(world.activeSceneIndex());
    // The path comes from the list as it is now, but the name is the one the world recorded at the
    // load.
    if (scene.IsValid()) scene.name = world.activeSceneName();
    return scene;
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
    const std::optional<Scene>& replacement = Manager().replacement;
    // Tested before the range, so a replacement can stand at an index the list does not hold, even
    // with an empty list.
    if (replacement && replacement->buildIndex == buildIndex) return *replacement;
    const auto& list = BuildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) return {};
    const std::string& path = list[static_cast<size_t>(buildIndex)];
    return {buildIndex, SceneName(path), path};
}

bool SceneManager::LoadScene(int buildIndex) {
    const Scene scene = GetSceneByBuildIndex(buildIndex);
    if (!scene.IsValid()) {
        // Three scenes read as "0 to 2"; an empty list has its own wording, since it would
        // otherwise read "0 to -1".
        const int count = sceneCountInBuildSettings();
        LogError("SceneManager::LoadScene(" + std::to_string(buildIndex) +
                 "): no scene has that build index; " +
                 (count == 0 ? std::string("the build list is empty")
                             : "the build list holds " + std::to_string(count) + " scenes, 0 to " +
                                   std::to_string(count - 1)));
        return false;
    }
    return Request(scene);
}

bool SceneManager::LoadScene(std::string_view name) {
    const auto& list = BuildList();
    // Names come from the build list alone. If the matching index is replaced, the replacement
    // file is what loads, though its own name is not searched.
    for (size_t i = 0; i < list.size(); ++i)
        if (SceneName(list[i]) == name) return Request(GetSceneByBuildIndex(static_cast<int>(i)));
    LogError("SceneManager::LoadScene(" + Quoted(name) + "): no scene of that name is in the build list");
    return false;
}

bool SceneManager::ReadBuildList(std::string_view path) {
    auto& list = Manager().buildList;
    try {
        list = ParseBuildList(ReadContentJson(path), std::string(path));
        return true;
    } catch (const ContentError& e) {
        LogError(std::string(e.what()) + "; the build holds no scenes");
        // A throw skips the assignment above, so an earlier list is still held here and has to be
        // emptied.
        list.emplace();
        return false;
    }
}

void SceneManager::SetBuildList(std::vector<std::string> scenePaths) {
    // This marks the list as set, so even an empty vector stops build.json from being read on
    // first use.
    Manager().buildList = std::move(scenePaths);
}

void SceneManager::ReplaceScene(int buildIndex, std::string file) {
    // Braces evaluate from left to right, so SceneName reads the path before it is moved away.
    Manager().replacement = Scene{buildIndex, SceneName(file), std::move(file)};
}

int SceneManager::AddSceneLoadedListener(std::function<void(const Scene&)> listener) {
    State& state = Manager();
    state.listeners.push_back({state.nextHandle, std::move(listener)});
    return state.nextHandle++;
}

void SceneManager::RemoveSceneLoadedListener(int handle) {
    std::erase_if(Manager().listeners, [handle](const Listener& l) { return l.handle == handle; });
}

void SceneManager::Reset() {
    State& state = Manager();
    state.buildList.reset();
    state.listeners.clear();
    state.replacement.reset();
}

}  // namespace engine

namespace {
// No build list or scene listener of an earlier run.
[[maybe_unused]] const bool kResetsScenes =
    engine::AddProcessReset("scenes", [] { engine::SceneManager::Reset(); });
}  // namespace
