#include "platform/content/content_root.h"

#include <algorithm>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {
#ifdef SUDSY_CONTENT_DIR
const char* const kDefaultRoot = SUDSY_CONTENT_DIR;
#else
const char* const kDefaultRoot = "content";
#endif

fs::path& RootStorage() {
    static fs::path root = ContentRoot::Default();
    return root;
}

// The root as it is on disk: every file a load opens is checked against it, and finding it walks
// (and on the web, asks the browser's file system about) each folder on the way.
struct CanonicalRoot {
    fs::path of;    // the root it was found for
    fs::path path;  // empty until found
};
CanonicalRoot& Canonical() {
    static CanonicalRoot canonical;
    return canonical;
}

bool IsInside(const fs::path& file, const fs::path& folder) {
    auto [stop, fileStop] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    return stop == folder.end();
}

// The syntactic half of the rule, which needs no disk.
std::string RuleBroken(std::string_view relative) {
    if (relative.empty()) return "an empty path names no file";
    if (relative.find('\\') != std::string_view::npos)
        return "content paths use '/' between folders, not '\\'";
    if (relative.front() == '/' || fs::path(relative).is_absolute())
        return "the path is absolute; content paths are relative to the content folder";
    size_t start = 0;
    while (start <= relative.size()) {
        size_t end = relative.find('/', start);
        if (end == std::string_view::npos) end = relative.size();
        if (relative.substr(start, end - start) == "..")
            return "a \"..\" step leads outside the content folder";
        start = end + 1;
    }
    return {};
}
}  // namespace

void ContentRoot::Set(const fs::path& folder) {
    std::error_code ignored;
    const fs::path absolute = fs::absolute(folder, ignored);
    RootStorage() = absolute.empty() ? folder : absolute;
}

const fs::path& ContentRoot::Get() {
    return RootStorage();
}

fs::path ContentRoot::Default() {
    return kDefaultRoot;
}

ContentLimits& ContentRoot::Limits() {
    static ContentLimits limits;
    return limits;
}

std::optional<fs::path> ContentRoot::Resolve(std::string_view relative, std::string& why) {
    why = RuleBroken(relative);
    if (!why.empty()) return std::nullopt;
    std::error_code error;
    CanonicalRoot& canonical = Canonical();
    // The root found before stands while the root still is that folder (a link not pointed
    // elsewhere, the folder not gone): two looks at the disk instead of a walk along the path.
    if (canonical.path.empty() || canonical.of != Get() || !fs::equivalent(Get(), canonical.path, error)) {
        canonical.path = fs::canonical(Get(), error);
        canonical.of = Get();
        if (error) {
            canonical.path.clear();
            why = "the content folder " + Get().string() + " cannot be opened (" + error.message() + ")";
            return std::nullopt;
        }
    }
    const fs::path& root = canonical.path;
    const fs::path file = fs::canonical(root / fs::path(relative), error);
    if (error) {
        why = "no such file in the content folder " + root.string();
        return std::nullopt;
    }
    if (!IsInside(file, root)) {
        why = "the path leads outside the content folder through a symbolic link";
        return std::nullopt;
    }
    if (!fs::is_regular_file(file, error)) {
        why = "the path names a folder or a special file, not a regular file";
        return std::nullopt;
    }
    return file;
}

fs::path ContentFile::Resolved() const {
    if (path.empty()) return {};
    std::string ignored;
    return ContentRoot::Resolve(path, ignored).value_or(fs::path());
}

}  // namespace engine
