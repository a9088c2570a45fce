// Prefs: integer settings that persist between launches, by string key.
//
// The game keeps its progress here ("Level Idx Pref", "LevelProgress"). The settings live in
// one JSON file, by default $XDG_DATA_HOME/sudsy/prefs.json (else ~/.local/share/sudsy/prefs.json);
// a host may name another (--prefs FILE calls SetFile). The file is read when a setting is
// first asked for, and rewritten whole on every change: into a temporary file in the same
// folder, flushed to disk, then renamed over the old one, so a crash or a full disk mid-write
// leaves the previous file as it was. A write that fails is logged as an error; the value is
// kept in memory for this run and written with the next change (or Save). The temporary file
// of a writer killed mid-write is removed when the settings are next read (the next start);
// one another running game is still writing is locked and left alone.
//
// A symbolic link is written through: the file it names is replaced and the link stays. The
// replaced file keeps its mode (a new one is the player's alone, 0600). A path that names no
// regular file (a folder, a device, a pipe) is never read or replaced: one warning, and the
// settings last for this run only.
//
// A missing file is a first launch. A file that cannot be read or is not a settings file
// gives every setting its default, with one warning in the log, and stays untouched until a
// setting is next saved.
//
// A host without a file system of its own (the browser) gives the settings somewhere else to
// live with SetStorage: the same JSON text, read and written whole through two functions. A
// storage that cannot keep the text (a private window, a full store) only costs persistence:
// the values stay in memory for this run, with one warning in the log.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Where the settings text lives when it is not a file.
struct PrefsStorage {
    /// Names the storage in log lines ("local storage").
    std::string name;
    /// The stored text, or nothing when none is stored (or it cannot be reached).
    std::function<std::optional<std::string>()> read;
    /// Replaces the stored text; false when it was not kept.
    std::function<bool(const std::string& text)> write;
};

class Prefs {
  public:
    /// The stored value of `key`, or `defaultValue` when there is none.
    static int GetInt(std::string_view key, int defaultValue = 0);
    /// Stores `value` under `key` and writes the file. Keys are any UTF-8 text.
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    /// Removes `key` (and writes the file) if it is stored.
    static void DeleteKey(std::string_view key);
    /// Removes every key and writes the file.
    static void DeleteAll();
    /// Writes the settings now; true when the file holds them afterwards.
    static bool Save();

    /// Uses `file` from now on, dropping what was read from the previous one (or from a
    /// storage); its settings are read when first asked for. An empty path keeps settings in
    /// memory only.
    static void SetFile(const std::filesystem::path& file);
    /// Uses `storage` instead of a file from now on, dropping what was read before; its
    /// settings are read when first asked for. SetFile goes back to a file.
    static void SetStorage(PrefsStorage storage);
    /// The file in use.
    static std::filesystem::path File();
    /// The file used until SetFile is called, from the environment (empty when neither
    /// XDG_DATA_HOME nor HOME is set).
    static std::filesystem::path DefaultFile();
};

}  // namespace engine
