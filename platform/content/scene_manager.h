// SceneManager: the build list and changing scenes.
//
// The build list is content/build.json: the scene files in build order, index 0 the start-up
// scene. It is read from the content root the first time it is needed (or by ReadBuildList);
// a bad list is refused like any content and leaves the build empty. A scene's name is its
// file name without folder and extension ("scenes/level_02.json" is "level_02").
//
// LoadScene reads the scene's file at once, so a missing or malformed file is refused while
// the current scene still plays; the change itself happens at the end of the frame
// (World::RequestSceneLoad): every root object not kept by DontDestroyOnLoad is destroyed,
// then the scene is loaded as scene_loader.h describes and the sceneLoaded listeners run,
// after its objects' Awake and OnEnable and before their Start. Content refused at that point
// is logged and leaves only the survivors.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Scene {
    /// Position in the build list; -1 for no scene.
    int buildIndex = -1;
    /// The file name without folder and extension.
    std::string name;
    /// The file, relative to the content root.
    std::string path;

    bool IsValid() const { return buildIndex >= 0; }
};

class SceneManager {
  public:
    /// How many scenes the build list holds.
    static int sceneCountInBuildSettings();
    /// The scene loaded last through LoadScene; invalid before the first load.
    static Scene activeScene();
    /// The build list's scene at `buildIndex`; invalid outside the list.
    static Scene GetSceneByBuildIndex(int buildIndex);

    /// Asks for the scene at `buildIndex` at the end of this frame. Outside the build list, or
    /// when its file cannot be read, it logs an error, changes nothing and returns false.
    static bool LoadScene(int buildIndex);
    /// The same by scene name.
    static bool LoadScene(std::string_view name);

    /// Reads the build list from `path` in the content folder; on failure the list is empty.
    static bool ReadBuildList(std::string_view path = "build.json");
    /// Sets the build list directly (tools and tests); paths relative to the content root.
    static void SetBuildList(std::vector<std::string> scenePaths);
    /// Plays `file`, a scene file anywhere on disk, as the scene at `buildIndex` until Reset, so
    /// that a retry or the next level reloads it (the headless player's --scene). Prefabs and
    /// other files it names still come from the content folder.
    static void ReplaceScene(int buildIndex, std::string file);

    /// Runs `listener` after each scene LoadScene asked for has been built; returns a handle
    /// for RemoveSceneLoadedListener.
    static int AddSceneLoadedListener(std::function<void(const Scene&)> listener);
    static void RemoveSceneLoadedListener(int handle);

    /// Forgets the build list (read again when next needed) and every listener.
    static void Reset();
};

}  // namespace engine
