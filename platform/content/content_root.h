// The content folder: where scenes, prefabs, the build list, fonts and pictures are read from,
// the rule every path inside content obeys, and the limits on what one load may read.
//
// The path rule: content names other files by paths relative to the content root, with '/'
// between folders ("prefabs/soap.json", "fonts/round.ttf"), never relative to the file that
// names them. A path that is absolute, contains a ".." step or a '\', or leads outside the
// root through a symbolic link is refused, as is one naming nothing or a folder.
//
// The root defaults to the source tree's content/ folder; hosts set it once at start-up (the
// web build to its packaged folder) and tests point it at fixture folders.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// What one load may read; over any of them the load is refused. Hosts and tests may lower them.
struct ContentLimits {
    /// Size of one content file.
    std::size_t maxFileBytes = 16u << 20;
    /// Nesting of arrays and objects inside one file.
    int maxDepth = 64;
    /// Prefab instances inside prefab instances, counted from the file being loaded.
    int maxPrefabNesting = 16;
    /// Scene objects one load may create, prefab instances included.
    int maxObjects = 100000;
};

class ContentRoot {
  public:
    /// Makes `folder` the content root (made absolute against the working directory now).
    static void Set(const std::filesystem::path& folder);
    /// The content root in use.
    static const std::filesystem::path& Get();
    /// The root used until Set is called: the source tree's content/ folder.
    static std::filesystem::path Default();

    /// The limits in use; change them through the reference.
    static ContentLimits& Limits();

    /// The regular file `relative` names under the root (symbolic links resolved), or nothing
    /// with `why` saying which part of the path rule it breaks or that the file is missing.
    static std::optional<std::filesystem::path> Resolve(std::string_view relative, std::string& why);
};

/// A field naming a file inside the content folder (a font, a picture). Loading checks the
/// path rule and that the file exists; an empty path means "none".
struct ContentFile {
    /// As authored: relative to the content root, '/' between folders.
    std::string path;

    bool empty() const { return path.empty(); }
    /// The file on disk, or an empty path when `path` is empty or breaks the rule.
    std::filesystem::path Resolved() const;

    friend bool operator==(const ContentFile&, const ContentFile&) = default;
};

}  // namespace engine
