#include "platform/content/content_root.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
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
    // The folder's identity when it was found: the root still is that folder while the root's
    // path leads to the same one (one look at the disk per load).
    dev_t device = 0;
    ino_t inode = 0;

    bool StillFound(const fs::path& root) const {
        struct stat now {};
        return !path.empty() && of == root && ::stat(root.c_str(), &now) == 0 && now.st_dev == device &&
               now.st_ino == inode;
    }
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

const char* const kMissing = "no such file in the content folder ";
const char* const kNotAFile = "the path names a folder or a special file, not a regular file";

// The file a path of plain names ("prefabs/soap.json") under the canonical root names, found by
// looking at each step itself rather than canonicalizing the whole path (which looks at every folder
// from the file system's root down, on the web each through a call into the browser's file system).
// Nothing, with `why` empty, when a step is a symbolic link or the path has "." or empty steps: the
// full walk settles those.
std::optional<fs::path> WalkPlainPath(const fs::path& root, std::string_view relative, std::string& why) {
    fs::path at = root;
    size_t start = 0;
    while (true) {
        const size_t end = std::min(relative.find('/', start), relative.size());
        const std::string_view step = relative.substr(start, end - start);
        if (step.empty() || step == ".") return std::nullopt;
        at /= step;
        std::error_code error;
        const fs::file_status status = fs::symlink_status(at, error);
        if (status.type() == fs::file_type::symlink) return std::nullopt;
        const bool last = end == relative.size();
        if (error || !fs::exists(status) || (!last && !fs::is_directory(status))) {
            why = kMissing + root.string();
            return std::nullopt;
        }
        if (last) {
            if (fs::is_regular_file(status)) return at;
            why = kNotAFile;
            return std::nullopt;
        }
        start = end + 1;
    }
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
    // elsewhere, the folder not gone) instead of a walk along the path.
    if (!canonical.StillFound(Get())) {
        canonical.path = fs::canonical(Get(), error);
        canonical.of = Get();
        struct stat found {};
        if (!error && ::stat(canonical.path.c_str(), &found) != 0)
            error = std::error_code(errno, std::generic_category());
        canonical.device = found.st_dev;
        canonical.inode = found.st_ino;
        if (error) {
            canonical.path.clear();
            why = "the content folder " + Get().string() + " cannot be opened (" + error.message() + ")";
            return std::nullopt;
        }
    }
    const fs::path& root = canonical.path;
    if (std::optional<fs::path> file = WalkPlainPath(root, relative, why); file || !why.empty()) return file;
    const fs::path file = fs::canonical(root / fs::path(relative), error);
    if (error) {
        why = kMissing + root.string();
        return std::nullopt;
    }
    if (!IsInside(file, root)) {
        why = "the path leads outside the content folder through a symbolic link";
        return std::nullopt;
    }
    if (!fs::is_regular_file(file, error)) {
        why = kNotAFile;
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
