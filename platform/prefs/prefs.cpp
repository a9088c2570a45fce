#include "platform/prefs/prefs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "platform/base/log.h"
#include "platform/content/json.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr int kVersion = 1;
// Far more than any number of progress counters needs.
constexpr size_t kMaxFileBytes = 1u << 20;

using IntMap = std::map<std::string, int, std::less<>>;

struct State {
    std::optional<fs::path> file;         // unset until first needed, then the default
    std::optional<PrefsStorage> storage;  // set: the settings live there, not in the file
    bool storageFailed = false;           // its first failed write was reported
    bool fileRefused = false;             // the path names no regular file: memory only, reported
    std::optional<IntMap> values;
};

State& Store() {
    static State state;
    return state;
}

const fs::path& CurrentFile() {
    State& state = Store();
    if (!state.file) {
        state.file = Prefs::DefaultFile();
        if (state.file->empty())
            LogWarning("prefs: neither XDG_DATA_HOME nor HOME is set; settings are kept for this run only");
    }
    return *state.file;
}

// The settings of a document's top-level "ints" object, gathered while it is parsed rather than
// kept in the document: the content's JSON type finds a key by walking its object, which would make
// a file of many settings take time growing as the square of their number. Sorted by key, a
// repeated key keeping its last value and a repeated "ints" object replacing the earlier one.
class IntsGatherer {
  public:
    bool operator()(int depth, Json::parse_event_t event, Json& parsed) {
        using Event = Json::parse_event_t;
        if (depth == 1 && event == Event::key) {
            topKey = parsed.get<std::string>();
        } else if (depth == 1 && event == Event::object_start) {
            inInts = topKey == "ints";
            if (inInts) gathered.clear();
        } else if (depth == 1 && event == Event::object_end) {
            inInts = false;
        } else if (inInts && depth == 2) {
            if (event == Event::key) {
                key = parsed.get<std::string>();
                return false;  // gathered here, not kept in the document
            }
            // An object or an array gives no value event of its own; either is no integer.
            if (event == Event::value) gathered[key] = parsed;
            if (event == Event::object_start || event == Event::array_start) gathered[key] = Json::array();
        }
        return true;
    }

    std::map<std::string, Json> gathered;

  private:
    std::string topKey;
    std::string key;
    bool inInts = false;
};

// Why the settings text cannot be used, or empty when `values` now holds its settings.
std::string ParseSettings(const std::string& text, IntMap& values) {
    if (text.size() > kMaxFileBytes) return "it is larger than " + std::to_string(kMaxFileBytes) + " bytes";
    IntsGatherer gatherer;
    const Json document = Json::parse(
        text,
        [&gatherer](int depth, Json::parse_event_t event, Json& parsed) {
            return gatherer(depth, event, parsed);
        },
        false);
    if (document.is_discarded()) return "it is not JSON";
    if (!document.is_object() || !document.contains("ints") || !document["ints"].is_object())
        return "it has no \"ints\" object";
    if (document.contains("version") && document["version"] != kVersion)
        return "it is of another version (" + document["version"].dump() + ")";
    for (const auto& [key, value] : gatherer.gathered) {
        if (!value.is_number_integer() || value.get<double>() < std::numeric_limits<int>::min() ||
            value.get<double>() > std::numeric_limits<int>::max())
            return "the value of \"" + key + "\" is not an integer";
        values[key] = value.get<int>();
    }
    return {};
}

// Symbolic links followed before giving up, as the system itself does.
constexpr int kMaxLinks = 40;

// The path `file` finally names once its symbolic links are followed (it may not exist yet), or
// nothing when the links go round in a loop.
std::optional<fs::path> LinkTarget(fs::path file) {
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(file, error))) return file;
        const fs::path next = fs::read_symlink(file, error);
        if (error) return std::nullopt;
        file = next.is_absolute() ? next : file.parent_path() / next;
    }
    return std::nullopt;
}

// What stands at `target` when it is there and is no regular file ("a folder"); empty otherwise.
std::string SpecialKind(const fs::path& target) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return {};
    if (S_ISDIR(info.st_mode)) return "a folder";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "a device";
    if (S_ISFIFO(info.st_mode)) return "a named pipe";
    if (S_ISSOCK(info.st_mode)) return "a socket";
    return "a special file";
}

// Logs why the settings stay in memory from now on; once per file.
void Refuse(const fs::path& file, const std::string& what) {
    LogWarning("prefs: " + file.string() + " is not a regular file (" + what +
               "); it is left as it is and settings are kept for this run only");
    Store().fileRefused = true;
}

// The temporary names WriteFile gives: the file's name, ".tmp-" and six characters.
bool IsTemporaryOf(const std::string& name, const std::string& fileName) {
    const std::string prefix = fileName + ".tmp-";
    return name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0;
}

// Removes temporaries beside `file` that a writer killed mid-write left behind. A writer holds a
// lock on its temporary until it is renamed, so one still being written (by another running
// game) is left alone.
void RemoveStaleTemporaries(const fs::path& file) {
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const std::string fileName = file.filename().string();
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!IsTemporaryOf(it->path().filename().string(), fileName)) continue;
        const fs::path temporary = it->path();
        const int fd = ::open(temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::lstat(temporary.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
            named.st_ino == opened.st_ino)
            ::unlink(temporary.c_str());
        ::close(fd);
    }
}

// Why the file cannot be used, or empty when `values` now holds its settings. What is no
// regular file by the time it is opened is never read (a pipe would block).
std::string ReadFile(const fs::path& file, IntMap& values) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::string("it cannot be opened: ") + std::strerror(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return "it is not a regular file";
    }
    std::string text;
    char chunk[4096];
    ssize_t n = 0;
    while (text.size() <= kMaxFileBytes &&
           ((n = ::read(fd, chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR)))
        if (n > 0) text.append(chunk, static_cast<size_t>(n));
    ::close(fd);
    if (n < 0) return "it cannot be read";
    return ParseSettings(text, values);
}

// The storage's text; nothing when it holds none or reading it threw.
std::optional<std::string> ReadStorage(const PrefsStorage& storage) {
    if (!storage.read) return std::nullopt;
    try {
        return storage.read();
    } catch (const std::exception& e) {
        LogWarning("prefs: " + storage.name + " cannot be read (" + e.what() +
                   "); every setting starts from its default");
    } catch (...) {
        LogWarning("prefs: " + storage.name + " cannot be read; every setting starts from its default");
    }
    return std::nullopt;
}

bool WriteStorage(const PrefsStorage& storage, const std::string& text) {
    if (!storage.write) return false;
    try {
        return storage.write(text);
    } catch (...) {
        return false;
    }
}

IntMap& Values() {
    State& state = Store();
    if (state.values) return *state.values;
    state.values.emplace();
    if (state.storage) {
        const std::optional<std::string> text = ReadStorage(*state.storage);
        if (!text) return *state.values;  // nothing stored yet
        IntMap read;
        const std::string why = ParseSettings(*text, read);
        if (why.empty())
            *state.values = std::move(read);
        else
            LogWarning("prefs: the settings in " + state.storage->name + " cannot be used (" + why +
                       "); every setting starts from its default and they stay as they are until a "
                       "setting is saved");
        return *state.values;
    }
    const fs::path& file = CurrentFile();
    if (file.empty()) return *state.values;
    const std::optional<fs::path> target = LinkTarget(file);
    if (!target) {
        Refuse(file, "its symbolic links go round in a loop");
        return *state.values;
    }
    // The game starts here: what an earlier run left half-written goes.
    RemoveStaleTemporaries(file);
    if (*target != file) RemoveStaleTemporaries(*target);
    if (const std::string kind = SpecialKind(*target); !kind.empty()) {
        Refuse(file, kind);
        return *state.values;
    }
    std::error_code error;
    if (!fs::exists(*target, error)) return *state.values;  // a first launch
    IntMap read;
    const std::string why = ReadFile(*target, read);
    if (why.empty())
        *state.values = std::move(read);
    else
        LogWarning(
            "prefs: " + file.string() + " cannot be used (" + why +
            "); every setting starts from its default and the file stays as it is until a setting is saved");
    return *state.values;
}

// Writes all of `text` to `fd`; false with errno set on failure.
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// A new temporary file beside `target`, opened and locked (so RemoveStaleTemporaries leaves it
// alone); -1 with errno set on failure.
int CreateTemporary(const fs::path& target, std::string& temporary) {
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    // A starting game may take the name in the moment before the lock; then take another.
    for (int attempt = 0; attempt < 3; ++attempt) {
        temporary = (folder / (target.filename().string() + ".tmp-XXXXXX")).string();
        const int fd = ::mkstemp(temporary.data());
        if (fd < 0) return -1;
        struct stat opened {};
        struct stat named {};
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &opened) == 0 &&
            ::lstat(temporary.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
            named.st_ino == opened.st_ino)
            return fd;
        ::close(fd);
    }
    errno = EAGAIN;
    return -1;
}

// The atomic replace: temporary file beside the target, flushed, renamed over it. A symbolic
// link is written through (the file it names is replaced, the link stays) and the replaced
// file's mode is kept.
bool WriteFile(const fs::path& file, const std::string& text) {
    const auto fail = [&](const std::string& step, int code) {
        LogError("prefs: cannot save " + file.string() + " (" + step + ": " + std::strerror(code) +
                 "); the previous file is kept");
        return false;
    };
    const std::optional<fs::path> target = LinkTarget(file);
    if (!target) {
        Refuse(file, "its symbolic links go round in a loop");
        return false;
    }
    // Something put there during the run. A folder is left to the rename, which cannot replace it.
    if (const std::string kind = SpecialKind(*target); !kind.empty() && kind != "a folder") {
        Refuse(file, kind);
        return false;
    }
    const fs::path folder = target->parent_path().empty() ? fs::path(".") : target->parent_path();
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return fail("creating " + folder.string(), error.value());
    std::string temporary;
    const int fd = CreateTemporary(*target, temporary);
    if (fd < 0) return fail("creating a temporary file in " + folder.string(), errno);
    const auto discard = [&](const std::string& step) {
        const int code = errno;
        ::unlink(temporary.c_str());
        ::close(fd);
        return fail(step, code);
    };
    struct stat replaced {};
    if (::stat(target->c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode) &&
        ::fchmod(fd, replaced.st_mode & 07777) != 0)
        return discard("keeping the file's mode");
    if (!WriteAll(fd, text)) return discard("writing");
    if (::fsync(fd) != 0) return discard("flushing");
    // Renamed while still locked, so no starting game takes it for a stale one.
    if (::rename(temporary.c_str(), target->c_str()) != 0) return discard("renaming");
    ::close(fd);
    // Make the rename itself durable; a folder that cannot be synced still holds the new file.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

bool IsUtf8(std::string_view key) {
    try {
        (void)Json(std::string(key)).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

}  // namespace

int Prefs::GetInt(std::string_view key, int defaultValue) {
    const auto& values = Values();
    const auto found = values.find(key);
    return found == values.end() ? defaultValue : found->second;
}

void Prefs::SetInt(std::string_view key, int value) {
    if (!IsUtf8(key)) {
        LogError("prefs: a key must be UTF-8 text; the setting was not stored");
        return;
    }
    auto& values = Values();
    if (auto found = values.find(key); found != values.end())
        found->second = value;
    else
        values.emplace(std::string(key), value);
    Save();
}

bool Prefs::HasKey(std::string_view key) {
    return Values().find(key) != Values().end();
}

void Prefs::DeleteKey(std::string_view key) {
    auto& values = Values();
    const auto found = values.find(key);
    if (found == values.end()) return;
    values.erase(found);
    Save();
}

void Prefs::DeleteAll() {
    Values().clear();
    Save();
}

bool Prefs::Save() {
    const auto& values = Values();
    // The content's JSON type keeps keys in the order they are put in: "ints" before "version" and
    // the settings sorted by key (the map's order), as settings files have always been written. The
    // keys are known to differ, so they are appended without the object's search for each one.
    Json ints = Json::object();
    auto& settings = ints.get_ref<Json::object_t&>();
    settings.reserve(values.size());
    for (const auto& [key, value] : values)
        settings.emplace_back(key, value);
    Json document = Json::object();
    document["ints"] = std::move(ints);
    document["version"] = kVersion;
    const std::string text = document.dump(2) + "\n";
    State& state = Store();
    if (state.storage) {
        if (WriteStorage(*state.storage, text)) {
            state.storageFailed = false;
            return true;
        }
        // A store that refuses once (a private window, a full quota) usually goes on refusing.
        if (!state.storageFailed)
            LogWarning("prefs: " + state.storage->name +
                       " does not keep the settings; they last for this run only");
        state.storageFailed = true;
        return false;
    }
    const fs::path& file = CurrentFile();
    if (file.empty() || state.fileRefused) return false;
    return WriteFile(file, text);
}

void Prefs::SetFile(const fs::path& file) {
    State& state = Store();
    state.file = file;
    state.storage.reset();
    state.fileRefused = false;
    state.values.reset();
}

void Prefs::SetStorage(PrefsStorage storage) {
    State& state = Store();
    state.storage = std::move(storage);
    state.storageFailed = false;
    state.values.reset();
}

fs::path Prefs::File() {
    return CurrentFile();
}

fs::path Prefs::DefaultFile() {
    // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && fs::path(data).is_absolute())
        return fs::path(data) / "sudsy" / "prefs.json";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "sudsy" / "prefs.json";
    return {};
}

}  // namespace engine
