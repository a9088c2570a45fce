// Loading scene and prefab files into the world (the format is docs/scene-format.md).
//
// A load happens in stages, so that nothing is half-built and components wake with their
// authored settings:
//   1. every object is created inactive, its components added and their fields read;
//      prefab instances are built from their files the same way, then given their overrides;
//   2. references are resolved, each file's among that file's objects;
//   3. each object takes its authored active flag, the loaded top-level objects last, in file
//      order; that runs Awake and OnEnable (parents first) for what ends up active.
// Bad content stops the load before stage 3: what was created is destroyed again without any
// hook running, the reason is logged as an error and returned. Nothing here throws.
//
// A prefab file is walked and checked from its JSON the first time a load builds it; its later
// instances repeat what that build did (objects, components, the fields read from the same JSON
// values, the references' targets) without walking it again. Where the place of an instance could
// make it fail (the object limit, the nesting limit), or a repeat fails, that instance is built
// from its JSON instead, so every refusal reads the same either way. What a load learnt serves
// later loads too while each file it came from still holds the same document and no registered
// field list has changed.
//
// These load at once and add to what the world holds; scene changes go through SceneManager.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/content/json.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object.h"

namespace engine {

struct LoadResult {
    /// The top-level objects made, in file order (for a prefab, its one root); empty when refused.
    std::vector<Ref<GameObject>> objects;
    /// Why the load was refused, as logged ("file: /json/pointer: what was expected"); empty on success.
    std::string error;

    bool ok() const { return error.empty(); }
    /// The first object made, or nullptr.
    GameObject* root() const { return objects.empty() ? nullptr : objects.front().Get(); }
};

/// Loads the scene file `path` (relative to the content root) into the current world now.
LoadResult LoadSceneFile(std::string_view path);

/// Loads a scene that has already been read; `file` names it in messages.
LoadResult LoadSceneDocument(const Json& document, const std::string& file);

/// Loads the prefab file `path` as one new object under `parent` (nullptr: a root object),
/// with its authored local pose.
LoadResult LoadPrefab(std::string_view path, Transform* parent = nullptr);

}  // namespace engine
