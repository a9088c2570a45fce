/*
 * Merges a fixed table with the names and fields found in the component registry into one sorted
 * list, so registered types need no entry in the table.
 */
#include "fuzz/format_words.h"

#include <iterator>
#include <set>

#include "app/built_in_components.h"
#include "platform/content/component_registry.h"

namespace {

// Order and repeats do not matter here: the set in FormatWords sorts the words and keeps each
// once.
const char* const kFormatKeys[] = {
    "version",
    "objects",
    "root",
    "scenes",
    "name",
    "tag",
    "layer",
    "active",
    "static",
    "transform",
    "position",
    "rotation",
    "scale",
    "components",
    "children",
    "type",
    "enabled",
    "fields",
    "prefab",
    "overrides",
    "object",
    "component",
    "target",
    "method",
    "argument",
    "SetActive",
    "SetEnabled",
    "Untagged",
    "Player",
    "Sliceable",
    "Wall",
    "Cube",
    "Sphere",
    "Plane",
    "Quad",
    "Cylinder",
    "scenes/start.json",
    "scenes/level_01.json",
    "prefabs/soap_pink.json",
    "prefabs/wall.json",
    "prefabs/level_kit.json",
    "fuzz_input.json",
};

}  // namespace

std::vector<std::string> FormatWords() {
    // Must come before the loop, or types not yet registered would be missing along with their
    // fields.
    RegisterBuiltInComponents();
    std::set<std::string> words(std::begin(kFormatKeys), std::end(kFormatKeys));
    for (const std::string& name : engine::ComponentRegistry::Names()) {
        words.insert(name);
        // A field name shared by several types, or equal to a fixed key, adds nothing new.
        for (const auto& field : engine::ComponentRegistry::Find(name)->fields.fields())
            words.insert(field.name);
    }
    return {words.begin(), words.end()};
}
