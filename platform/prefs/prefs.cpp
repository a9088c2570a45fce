#include "platform/prefs/prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/log.h"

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

// Why the settings text cannot be used, or empty when `values` now holds its settings.
std::string ParseSettings(const std::string& text, IntMap& values) {
    if (text.size() > kMaxFileBytes) return "it is larger than " + std::to_string(kMaxFileBytes) + " bytes";
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) return "it is not JSON";
    if (!document.is_object() || !document.contains("ints") || !document["ints"].is_object())
        return "it has no \"ints\" object";
    if (document.contains("version") && document["version"] != kVersion)
        return "it is of another version (" + document["version"].dump() + ")";
    for (const auto& [key, value] : document["ints"].items()) {
        if (!value.is_number_integer() || value.get<double>() < std::numeric_limits<int>::min() ||
            value.get<double>() > std::numeric_limits<int>::max())
            return "the value of \"" + key + "\" is not an integer";
        values[key] = value.get<int>();
    }
    return {};
}

// Why the file cannot be used, or empty when `values` now holds its settings.
std::string ReadFile(const fs::path& file, IntMap& values) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::string("it cannot be opened: ") + std::strerror(errno);
    std::string text;
    char chunk[4096];
    while (text.size() <= kMaxFileBytes && in.read(chunk, sizeof chunk).gcount() > 0)
        text.append(chunk, static_cast<size_t>(in.gcount()));
    if (in.bad()) return "it cannot be read";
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
    std::error_code error;
    if (file.empty() || !fs::exists(file, error)) return *state.values;  // a first launch
    IntMap read;
    const std::string why = ReadFile(file, read);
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

// The atomic replace: temporary file beside the target, flushed, renamed over it.
bool WriteFile(const fs::path& file, const std::string& text) {
    const auto fail = [&](const std::string& step, int code) {
        LogError("prefs: cannot save " + file.string() + " (" + step + ": " + std::strerror(code) +
                 "); the previous file is kept");
        return false;
    };
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return fail("creating " + folder.string(), error.value());
    std::string temporary = (folder / (file.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return fail("creating a temporary file in " + folder.string(), errno);
    const auto discard = [&](const std::string& step) {
        const int code = errno;
        ::unlink(temporary.c_str());
        return fail(step, code);
    };
    if (!WriteAll(fd, text)) {
        const int code = errno;
        ::close(fd);
        errno = code;
        return discard("writing");
    }
    if (::fsync(fd) != 0) {
        const int code = errno;
        ::close(fd);
        errno = code;
        return discard("flushing");
    }
    if (::close(fd) != 0) return discard("closing");
    if (::rename(temporary.c_str(), file.c_str()) != 0) return discard("renaming");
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
        (void)nlohmann::json(std::string(key)).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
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
    nlohmann::json ints = nlohmann::json::object();
    for (const auto& [key, value] : values)
        ints[key] = value;
    const nlohmann::json document = {{"version", kVersion}, {"ints", ints}};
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
    if (file.empty()) return false;
    return WriteFile(file, text);
}

void Prefs::SetFile(const fs::path& file) {
    State& state = Store();
    state.file = file;
    state.storage.reset();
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
