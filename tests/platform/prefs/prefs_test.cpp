// Sections: the file kept across loads; failed writes; unusable files and storages; the default
// file's place; symbolic links and paths that are no regular file; the file's mode; stale
// temporaries; writers killed mid-save.
#include "platform/prefs/prefs.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/base/log.h"
#include "tests/support/scratch_dir.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// Every entry below the scratch folder: a regular file's bytes, else what it is.
std::map<std::string, std::string> Snapshot(const ScratchDir& scratch) {
    // Keys are paths relative to the scratch folder and the map sorts them, so two snapshots
    // compare equal whatever order the directory walk took.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(scratch.path())) {
        const std::string relative = fs::relative(entry.path(), scratch.path()).string();
        // Links are tested first because the other two checks follow them: a link to a file would
        // otherwise be recorded as that file's bytes.
        if (entry.is_symlink())
            files[relative] = "<link to " + fs::read_symlink(entry.path()).string() + ">";
        else if (entry.is_regular_file())
            files[relative] = scratch.Read(relative);
        else if (entry.is_directory())
            files[relative] = "<folder>";
        else
            files[relative] = "<special file>";
    }
    return files;
}

// The names in `folder` that look like this settings file's temporaries.
std::vector<std::string> Temporaries(const fs::path& folder) {
    std::vector<std::string> names;
    // rfind with position 0 can match only at the very start, which makes it a prefix test:
    // "xprefs.json.tmp-a" is passed over. The kind of entry is not looked at, so folders and links
    // with such a name count too.
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("prefs.json.tmp-", 0) == 0)
            names.push_back(entry.path().filename().string());
    return names;
}

// The "LevelProgress" a settings file holds; fails the test when it is no settings file.
int StoredProgress(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // With exceptions switched off, a missing, empty or broken file gives a discarded value, which
    // the check below reports as a test failure.
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    // These checks must come before the reads further down: on a const document, operator[] with
    // an absent key is undefined behaviour.
    if (document.is_discarded() || !document.contains("ints") ||
        !document["ints"].contains("LevelProgress")) {
        ADD_FAILURE() << file << " holds no settings";
        // ADD_FAILURE does not leave the function, so something has to be returned; INT_MIN is a
        // progress none of the callers expects.
        return INT_MIN;
    }
    return document["ints"]["LevelProgress"].get<int>();
}

// Points the settings, which are reached through static calls and so outlast a single test, at a
// file in this test's own scratch folder. The destructor's body runs before the members are
// destroyed, so Prefs lets go of the file while the scratch folder is still there.
class PrefsTest : public ::testing::Test {
  protected:
    PrefsTest() { Prefs::SetFile(file()); }
    ~PrefsTest() override { Prefs::SetFile({}); }

    // Only names the place: the fixture creates neither the folder nor the file, so a first save
    // starts from nothing.
    fs::path file() const { return scratch.path() / "sudsy" / "prefs.json"; }

    ScratchDir scratch;
};

TEST_F(PrefsTest, SettingsSurviveAFreshLoadOfTheFile) {
    EXPECT_EQ(Prefs::GetInt("Level Idx Pref"), 0);
    EXPECT_EQ(Prefs::GetInt("LevelProgress", 1), 1);
    EXPECT_FALSE(fs::exists(file())) << "reading alone writes nothing";

    Prefs::SetInt("Level Idx Pref", 3);
    Prefs::SetInt("LevelProgress", 7);
    // The same key again: the later value has to win, in memory and in the file.
    Prefs::SetInt("LevelProgress", 8);
    // Both ends of the int range have to come back unchanged, as does the key below, whose quotes
    // need escaping in JSON and whose letters go beyond ASCII.
    Prefs::SetInt("lowest", INT_MIN);
    Prefs::SetInt("highest", INT_MAX);
    Prefs::SetInt("savon \"pétillant\" / ~ 泡", -5);
    // Set first and deleted afterwards, so the reload shows that the deletion reached the file
    // too.
    Prefs::SetInt("gone", 1);
    Prefs::DeleteKey("gone");

    Prefs::SetFile(file());  // drops what is in memory
    EXPECT_EQ(Prefs::GetInt("Level Idx Pref"), 3);
    EXPECT_EQ(Prefs::GetInt("LevelProgress", 1), 8);
    EXPECT_EQ(Prefs::GetInt("lowest"), INT_MIN);
    EXPECT_EQ(Prefs::GetInt("highest"), INT_MAX);
    EXPECT_EQ(Prefs::GetInt("savon \"pétillant\" / ~ 泡"), -5);
    EXPECT_TRUE(Prefs::HasKey("LevelProgress"));
    EXPECT_FALSE(Prefs::HasKey("gone"));
    EXPECT_EQ(Prefs::GetInt("gone", 42), 42);

    Prefs::DeleteAll();
    // Loading again makes the check below ask the file, not the memory that DeleteAll has just
    // emptied.
    Prefs::SetFile(file());
    EXPECT_FALSE(Prefs::HasKey("Level Idx Pref"));
}

// The file's text, both ways: what earlier games wrote still loads, and a save writes that same
// text (settings sorted by their bytes, "ints" before "version", two-space indents, a final
// newline), whatever order the file had them in.
TEST_F(PrefsTest, TheFileIsReadAndWrittenInTheSameTextAsEarlierGamesWroteIt) {
    struct Case {
        std::string label;
        std::string stored;  // as found on disk
        std::map<std::string, int> expected;
        std::string written;  // after one more save
    };
    // Byte order puts "Z" (0x5A) before "a" (0x61), and "é" last because its first UTF-8 byte is
    // 0xC3. In the case with a repeated "ints", the first object's a and c vanish, x inside
    // "other" is never taken, and b's array is harmless because the 2 after it replaces it; only b
    // = 2 is written back.
    const std::vector<Case> cases = {
        {"as written before",
         "{\n  \"ints\": {\n    \"Level Idx Pref\": 3,\n    \"LevelProgress\": 8\n  },\n  \"version\": "
         "1\n}\n",
         {{"Level Idx Pref", 3}, {"LevelProgress", 8}},
         "{\n  \"ints\": {\n    \"Level Idx Pref\": 3,\n    \"LevelProgress\": 8\n  },\n  \"version\": "
         "1\n}\n"},
        {"version first, keys unsorted, no indent",
         R"({"version":1,"ints":{"é":-1,"a":2,"Z":1,"best 10":7}})",
         {{"Z", 1}, {"a", 2}, {"best 10", 7}, {"é", -1}},
         "{\n  \"ints\": {\n    \"Z\": 1,\n    \"a\": 2,\n    \"best 10\": 7,\n    \"é\": -1\n  },\n  "
         "\"version\": 1\n}\n"},
        {"no version, a repeated key keeps its last value",
         R"({"ints":{"a":1,"a":5}})",
         {{"a", 5}},
         "{\n  \"ints\": {\n    \"a\": 5\n  },\n  \"version\": 1\n}\n"},
        {"a repeated \"ints\" replaces the earlier one; one deeper down is no setting",
         R"({"ints":{"a":1,"c":3},"other":{"ints":{"x":1}},"ints":{"b":[1],"b":2}})",
         {{"b", 2}},
         "{\n  \"ints\": {\n    \"b\": 2\n  },\n  \"version\": 1\n}\n"},
        {"nothing stored", R"({"ints":{}})", {}, "{\n  \"ints\": {},\n  \"version\": 1\n}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Prefs::SetFile(scratch.Write("sudsy/prefs.json", c.stored));
        // INT_MIN is the fallback because no case stores it: a key that failed to load shows up as
        // a mismatch.
        for (const auto& [key, value] : c.expected)
            EXPECT_EQ(Prefs::GetInt(key, INT_MIN), value) << key;
        // Nothing has changed since the load, yet Save must still write: four of the five cases
        // expect text that differs from what was stored.
        ASSERT_TRUE(Prefs::Save());
        EXPECT_EQ(scratch.Read("sudsy/prefs.json"), c.written);
    }
}

// Makes writes past a few bytes fail, as on a full disk, while it lives.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it
        // lets the write fail with EFBIG, the "File too large" the test looks for.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit low = saved;
        // Only the soft limit is lowered; the hard one stays, so the destructor may raise the soft
        // limit again without privileges.
        low.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &low);
    }
    // The limit goes back up before the handler does, so the signal's default action never returns
    // while the limit is still low.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }

  private:
    rlimit saved{};
    void (*previousHandler)(int);
};

// One way to make a save fail. The shared_ptr<void> hides the guard's type but still runs its real
// destructor; a null one means that there is nothing to undo.
struct FailureCase {
    std::string label;
    // Arranges for the next write to fail; what it returns lives until the write is done.
    std::function<std::shared_ptr<void>(const fs::path& file)> arrange;
    // Part of the logged error: the step that failed, then the system's reason.
    std::string expected;
};

TEST_F(PrefsTest, AFailedWriteKeepsThePreviousFileAndLeavesNoTemporaryFile) {
    const std::vector<FailureCase> cases = {
        {"the disk fills up mid-write", [](const fs::path&) { return std::make_shared<FileSizeLimit>(8); },
         "(writing: File too large)"},
        {"a folder stands where the file goes",
         [](const fs::path& file) {
             fs::remove(file);
             fs::create_directories(file / "inside");
             return nullptr;
         },
         "(renaming: Is a directory)"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case begins without a file, so the two settings below build the previous file whose
        // survival is checked.
        fs::remove_all(file());
        Prefs::SetFile(file());
        Prefs::SetInt("LevelProgress", 4);
        Prefs::SetInt("Level Idx Pref", 2);
        std::shared_ptr<void> failing = c.arrange(file());
        // Taken once the obstacle is in place and before the failing save, so equality afterwards
        // rules out a changed file as well as a leftover temporary.
        const auto before = Snapshot(scratch);

        // Opened only now, so that the count of one error covers the failing save and not the
        // setup.
        LogCapture log;
        Prefs::SetInt("LevelProgress", 5);
        // The size limit holds for the whole process, so it is lifted right after the one write it
        // is meant for, before any check has to report something.
        failing.reset();
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("prefs: cannot save " + file().string()));
        EXPECT_TRUE(log.Contains(c.expected)) << (log.Lines().empty() ? "" : log.Lines().front().text);
        EXPECT_TRUE(log.Contains("the previous file is kept"));
        EXPECT_EQ(Snapshot(scratch), before);
        EXPECT_EQ(Prefs::GetInt("LevelProgress"), 5) << "kept in memory for this run";
    }
}

TEST_F(PrefsTest, AFileThatCannotBeUsedGivesDefaultsWithOneWarningAndStaysUntilASave) {
    // Broken text, a root that is no object, a missing "ints", values that are no int, an unknown
    // version, and a last "ints" that is a number. 4294967296 is 2^32, which would turn into 0 if
    // it were cut to 32 bits. The final entry is valid JSON behind 2 << 20 = 2097152 spaces, so
    // its size alone is the reason to turn it down.
    const std::vector<std::string> contents = {
        "",
        "{\"ints\": {\"LevelProgress\": 4",
        "\x89PNG\r\n\x1a\n",
        "[1, 2]",
        R"({"LevelProgress": 4})",
        R"({"ints": {"LevelProgress": "4"}})",
        R"({"ints": {"LevelProgress": 4.5}})",
        R"({"ints": {"LevelProgress": 4294967296}})",
        R"({"version": 9, "ints": {"LevelProgress": 4}})",
        R"({"ints": {"LevelProgress": {"value": 4}}})",
        R"({"ints": {"LevelProgress": [4]}})",
        R"({"ints": {"LevelProgress": 4}, "ints": 4})",
        std::string(2 << 20, ' ') + R"({"ints": {}})",
    };
    for (const std::string& text : contents) {
        // Forty characters are enough to tell the cases apart and keep the two-megabyte one out of
        // a failure message.
        SCOPED_TRACE(text.substr(0, 40));
        const fs::path written = scratch.Write("sudsy/prefs.json", text);
        Prefs::SetFile(written);
        // The capture starts after SetFile and still has to see the warning, so the file is read
        // at the first access and not in SetFile itself.
        LogCapture log;
        // Three lookups, one warning: the unusable file is reported once and then treated as
        // empty.
        EXPECT_EQ(Prefs::GetInt("LevelProgress", 1), 1);
        EXPECT_FALSE(Prefs::HasKey("LevelProgress"));
        EXPECT_EQ(Prefs::GetInt("Level Idx Pref"), 0);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains("prefs: " + written.string() + " cannot be used", LogLevel::Warning));
        EXPECT_EQ(scratch.Read("sudsy/prefs.json"), text) << "left as it was";

        Prefs::SetInt("Level Idx Pref", 1);
        const auto saved = nlohmann::json::parse(scratch.Read("sudsy/prefs.json"));
        // Only the new key is there, so nothing from the unusable file is carried into the save.
        EXPECT_EQ(saved["ints"], (nlohmann::json{{"Level Idx Pref", 1}}));
    }
}

// A storage that holds its text in memory, as the browser's local storage would.
struct FakeStorage {
    // No value means that nothing has been stored yet, which is different from an empty text.
    std::optional<std::string> text;
    // Counts attempts: it goes up before the mode is looked at, so refused and throwing writes are
    // included.
    int writes = 0;
    // What a write does: keep the text (true), refuse (false), or throw.
    enum class Writes { Keep, Refuse, Throw } mode = Writes::Keep;

    // Both callbacks capture this, so the fake has to stay alive and in place for as long as Prefs
    // may call them.
    PrefsStorage Storage() {
        return {"test storage", [this] { return text; },
                [this](const std::string& written) {
                    ++writes;
                    if (mode == Writes::Throw) throw std::runtime_error("quota exceeded");
                    if (mode == Writes::Refuse) return false;
                    text = written;
                    return true;
                }};
    }
};

TEST_F(PrefsTest, AStorageKeepsTheSettingsInsteadOfTheFile) {
    FakeStorage store;
    Prefs::SetStorage(store.Storage());
    EXPECT_EQ(Prefs::GetInt("LevelProgress", 1), 1);
    Prefs::SetInt("LevelProgress", 2);
    Prefs::SetInt("Level Idx Pref", 5);
    // One write for each SetInt and none for the read before them: a change is saved at once,
    // without a call to Save.
    EXPECT_EQ(store.writes, 2);
    EXPECT_FALSE(fs::exists(file()));

    Prefs::SetStorage(store.Storage());  // a new page load
    EXPECT_EQ(Prefs::GetInt("LevelProgress", 1), 2);
    EXPECT_EQ(Prefs::GetInt("Level Idx Pref"), 5);

    Prefs::SetFile(file());  // back to the file, which never saw those settings
    EXPECT_FALSE(Prefs::HasKey("LevelProgress"));
}

TEST_F(PrefsTest, AStorageThatDoesNotKeepTheTextLeavesTheSettingsInMemoryWithOneWarning) {
    // Both kinds of failure share the same expectations, so an exception from the storage must not
    // escape from SetInt or Save.
    for (const auto mode : {FakeStorage::Writes::Refuse, FakeStorage::Writes::Throw}) {
        SCOPED_TRACE(mode == FakeStorage::Writes::Refuse ? "refuses" : "throws");
        FakeStorage store;
        store.mode = mode;
        Prefs::SetStorage(store.Storage());
        LogCapture log;
        Prefs::SetInt("LevelProgress", 3);
        Prefs::SetInt("LevelProgress", 4);
        // The third failed attempt in a row; the single warning counted below has to cover them
        // all.
        EXPECT_FALSE(Prefs::Save());
        EXPECT_EQ(Prefs::GetInt("LevelProgress", 1), 4);
        // A storage that keeps nothing is logged as a warning, whereas a failed write to the file
        // is an error.
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains("prefs: test storage does not keep the settings", LogLevel::Warning));

        store.mode = FakeStorage::Writes::Keep;  // room again: the next change is kept
        Prefs::SetInt("LevelProgress", 5);
        // Setting the storage anew drops the memory, so the 5 read next can only come from the
        // stored text.
        Prefs::SetStorage(store.Storage());
        EXPECT_EQ(Prefs::GetInt("LevelProgress", 1), 5);
    }
}

TEST_F(PrefsTest, StoredTextThatCannotBeUsedOrReadGivesDefaults) {
    // The first text breaks off in the middle; the second is sound JSON with a string where a
    // number belongs.
    for (const std::string& text :
         {std::string("{\"ints\": {"), std::string(R"({"ints": {"LevelProgress": "2"}})")}) {
        SCOPED_TRACE(text);
        FakeStorage store;
        store.text = text;
        Prefs::SetStorage(store.Storage());
        LogCapture log;
        EXPECT_EQ(Prefs::GetInt("LevelProgress", 1), 1);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains("prefs: the settings in test storage cannot be used", LogLevel::Warning));
        EXPECT_EQ(store.text, text) << "left as it was until a setting is saved";
    }

    LogCapture log;
    // Here the read itself throws. The fallback is returned all the same, and the exception's text
    // ends up in the warning.
    Prefs::SetStorage({"test storage",
                       []() -> std::optional<std::string> { throw std::runtime_error("denied"); },
                       [](const std::string&) { return true; }});
    EXPECT_EQ(Prefs::GetInt("LevelProgress", 1), 1);
    EXPECT_TRUE(log.Contains("prefs: test storage cannot be read (denied)", LogLevel::Warning));
}

// For both variables no value means unset, which is a different case from set but empty.
struct EnvironmentCase {
    std::optional<std::string> dataHome;
    std::optional<std::string> home;
    std::string expected;
};

TEST_F(PrefsTest, TheDefaultFileFollowsTheEnvironment) {
    // Copies the value into a string, because the pointer from getenv may no longer hold once the
    // variable is changed.
    const auto keep = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto put = [](const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    };
    // The environment belongs to the whole process, so both values are put back at the end. The
    // loop uses EXPECT and not ASSERT, so a failed check does not skip that.
    const auto savedDataHome = keep("XDG_DATA_HOME"), savedHome = keep("HOME");
    // An absolute XDG_DATA_HOME wins. Unset, empty or relative, it gives way to .local/share below
    // HOME, and without HOME either the result is an empty path.
    const std::vector<EnvironmentCase> cases = {
        {"/data", "/home/ann", "/data/sudsy/prefs.json"},
        {std::nullopt, "/home/ann", "/home/ann/.local/share/sudsy/prefs.json"},
        {"", "/home/ann", "/home/ann/.local/share/sudsy/prefs.json"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/sudsy/prefs.json"},
        {std::nullopt, std::nullopt, ""},
    };
    for (const EnvironmentCase& c : cases) {
        put("XDG_DATA_HOME", c.dataHome);
        put("HOME", c.home);
        EXPECT_EQ(Prefs::DefaultFile(), fs::path(c.expected));
    }
    put("XDG_DATA_HOME", savedDataHome);
    put("HOME", savedHome);
}

struct LinkCase {
    std::string label;
    // Makes `link` a symbolic link (of some kind); returns the file the settings must land in.
    std::function<fs::path(const ScratchDir& scratch, const fs::path& link)> arrange;
};

TEST_F(PrefsTest, ASymbolicLinkIsWrittenThroughToTheFileItNames) {
    // Each case but the last starts with 2 in the target, reached by another kind of link.
    const std::vector<LinkCase> cases = {
        {"an absolute link",
         [](const ScratchDir& scratch, const fs::path& link) {
             const fs::path target =
                 scratch.Write("elsewhere/mine.json", R"({"ints": {"LevelProgress": 2}})");
             fs::create_symlink(target, link);
             return target;
         }},
        {"a relative link",
         [](const ScratchDir& scratch, const fs::path& link) {
             const fs::path target =
                 scratch.Write("elsewhere/mine.json", R"({"ints": {"LevelProgress": 2}})");
             // A relative target counts from the folder that holds the link, not from the working
             // directory, so the writer has to resolve it that way to land in the right file.
             fs::create_symlink("elsewhere/mine.json", link);
             return target;
         }},
        {"a link to a link",
         [](const ScratchDir& scratch, const fs::path& link) {
             const fs::path target =
                 scratch.Write("elsewhere/mine.json", R"({"ints": {"LevelProgress": 2}})");
             // Two hops: the settings belong in the file at the end of the chain, and neither link
             // may be replaced on the way.
             fs::create_symlink(target, scratch.path() / "middle.json");
             fs::create_symlink(scratch.path() / "middle.json", link);
             return target;
         }},
        {"a link to a file not made yet",
         [](const ScratchDir& scratch, const fs::path& link) {
             // The target's folder exists but the file does not, so the link dangles until the
             // first save creates what it names.
             fs::create_directories(scratch.path() / "elsewhere");
             fs::create_symlink(scratch.path() / "elsewhere" / "mine.json", link);
             return scratch.path() / "elsewhere" / "mine.json";
         }},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A scratch folder for each case, because all of them use the same names for link and
        // target.
        ScratchDir place;
        const fs::path link = place.path() / "prefs.json";
        const fs::path target = c.arrange(place, link);
        Prefs::SetFile(link);
        LogCapture log;
        // The fallback equals the stored 2, so one expectation fits the cases with a file and the
        // one whose target is not there yet.
        const int before = Prefs::GetInt("LevelProgress", 2);
        EXPECT_EQ(before, 2);
        Prefs::SetInt("LevelProgress", 5);

        // Renaming a temporary onto the link's own path would put a regular file in its place;
        // this check would notice.
        EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
        EXPECT_EQ(StoredProgress(target), 5);
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
        // A temporary might be left beside the link or beside the target, so both folders are
        // searched.
        EXPECT_THAT(Temporaries(place.path()), ::testing::IsEmpty());
        EXPECT_THAT(Temporaries(target.parent_path()), ::testing::IsEmpty());
        Prefs::SetFile(link);
        EXPECT_EQ(Prefs::GetInt("LevelProgress"), 5);
    }
}

// A unix socket bound at `path` while it lives (the file it leaves stays after).
class BoundSocket {
  public:
    explicit BoundSocket(const fs::path& path) : fd(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Copies at most one byte less than the array holds; as the address was zeroed, the last
        // byte remains the terminator.
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            ADD_FAILURE() << "cannot bind a socket at " << path;
    }
    ~BoundSocket() { ::close(fd); }

  private:
    int fd;
};

struct SpecialFileCase {
    std::string label;
    // Puts something other than a regular file at `file`; what it returns lives for the case.
    std::function<std::shared_ptr<void>(const fs::path& file)> arrange;
    // True: it takes the file's place only after the settings were read (a regular file before).
    bool duringTheRun = false;
};

TEST_F(PrefsTest, APathThatIsNoRegularFileIsLeftAloneAndTheSettingsLastForTheRun) {
    const std::vector<SpecialFileCase> cases = {
        {"a socket", [](const fs::path& file) { return std::make_shared<BoundSocket>(file); }},
        {"a named pipe",
         [](const fs::path& file) -> std::shared_ptr<void> {
             // An ordinary open of a pipe for reading waits until a writer turns up, and here none
             // does: code that opened the path without care would hang this case.
             if (::mkfifo(file.c_str(), 0600) != 0) ADD_FAILURE() << "cannot make a pipe at " << file;
             return nullptr;
         }},
        {"a folder",
         [](const fs::path& file) {
             fs::create_directories(file / "inside");
             return nullptr;
         }},
        {"a link to a socket",
         [](const fs::path& file) {
             // The socket sits beside the link, so the bare name "socket" resolves to it. It is
             // returned to stay open for the whole case.
             auto socket = std::make_shared<BoundSocket>(file.parent_path() / "socket");
             fs::create_symlink("socket", file);
             return socket;
         }},
        {"a socket that takes the file's place during the run",
         [](const fs::path& file) {
             // bind fails when the path already exists, so the regular file has to go first.
             fs::remove(file);
             return std::make_shared<BoundSocket>(file);
         },
         true},
    };
    for (const SpecialFileCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Clears the whole folder, since a socket's file stays behind after its descriptor is
        // closed.
        fs::remove_all(file().parent_path());
        fs::create_directories(file().parent_path());
        std::shared_ptr<void> special;
        if (c.duringTheRun) {
            scratch.Write("sudsy/prefs.json", R"({"ints": {"LevelProgress": 3}})");
        } else {
            special = c.arrange(file());
        }
        Prefs::SetFile(file());
        LogCapture log;
        // With a regular file still in place the stored 3 is read; in the other cases the fallback
        // 1 comes back.
        EXPECT_EQ(Prefs::GetInt("LevelProgress", 1), c.duringTheRun ? 3 : 1);
        // Swapped in only after the read above, because loading waits for the first access and
        // would otherwise meet the socket instead of the file.
        if (c.duringTheRun) special = c.arrange(file());
        const auto before = Snapshot(scratch);

        Prefs::SetInt("LevelProgress", 4);
        Prefs::SetInt("LevelProgress", 5);
        EXPECT_FALSE(Prefs::Save());
        EXPECT_EQ(Prefs::GetInt("LevelProgress"), 5) << "kept in memory for this run";
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        // One warning for the load and three attempts to save together.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains("prefs: " + file().string() + " is not a regular file", LogLevel::Warning))
            << (log.Lines().empty() ? "" : log.Lines().front().text);
        EXPECT_TRUE(log.Contains("settings are kept for this run only", LogLevel::Warning));
        EXPECT_EQ(Snapshot(scratch), before) << "nothing on disk is replaced or added";
    }
}

TEST_F(PrefsTest, ASaveKeepsTheFilesMode) {
    // A file with mode 0400 can still be replaced, because a rename needs write permission on the
    // folder and not on the file.
    for (const fs::perms mode : {fs::perms(0644), fs::perms(0660), fs::perms(0400)}) {
        SCOPED_TRACE(static_cast<int>(mode));
        scratch.Write("sudsy/prefs.json", R"({"ints": {"LevelProgress": 3}})");
        fs::permissions(file(), mode);
        Prefs::SetFile(file());
        Prefs::SetInt("LevelProgress", 4);
        EXPECT_EQ(StoredProgress(file()), 4);
        EXPECT_EQ(static_cast<int>(fs::status(file()).permissions()), static_cast<int>(mode));
    }
    // Without an old file there is no mode to carry over.
    fs::remove(file());
    Prefs::SetFile(file());
    Prefs::SetInt("LevelProgress", 4);
    EXPECT_EQ(static_cast<int>(fs::status(file()).permissions()), 0600) << "a new file is the player's alone";
}

TEST_F(PrefsTest, TheStartRemovesStaleTemporariesOfThisFileOnly) {
    scratch.Write("sudsy/prefs.json", R"({"ints": {"LevelProgress": 3}})");
    // Both names end in exactly six characters after the prefix, the form that the cleanup takes
    // for its own.
    const std::vector<std::string> stale = {"prefs.json.tmp-a1B2c3", "prefs.json.tmp-ZZZZZZ"};
    // Spared for their names: suffixes of zero, three and seven characters, or another beginning.
    // The last one has the right form and is spared only for the lock taken below.
    const std::vector<std::string> others = {
        "prefs.json.tmp-", "prefs.json.tmp-abc",     "prefs.json.tmp-abcdefg", "other.json.tmp-a1B2c3",
        "prefs.json.bak",  "xprefs.json.tmp-a1B2c3", "prefs.json.tmp-held01",
    };
    // The leftovers say 9 while the real file says 3, so a load that picked one of them up would
    // show.
    for (const auto& name : stale)
        scratch.Write("sudsy/" + name, "{\"ints\": {\"LevelProgress\": 9}}\n");
    for (const auto& name : others)
        scratch.Write("sudsy/" + name, "kept");
    // dir001 and link01 also have six characters, so these two are kept for what they are, not for
    // what they are called.
    fs::create_directories(file().parent_path() / "prefs.json.tmp-dir001");
    fs::create_symlink("prefs.json", file().parent_path() / "prefs.json.tmp-link01");
    // A temporary another running game is still writing holds a lock on it.
    const int writing = ::open((file().parent_path() / "prefs.json.tmp-held01").c_str(), O_RDONLY);
    // A flock lock belongs to the open file description, so another open of the same file meets it
    // even within one process. That lets the test play the other game itself.
    ASSERT_EQ(::flock(writing, LOCK_EX), 0);

    Prefs::SetFile(file());
    // The first read loads the file and clears the leftovers, so the lock is given up only after
    // it.
    EXPECT_EQ(Prefs::GetInt("LevelProgress"), 3);
    ::close(writing);

    for (const auto& name : stale)
        EXPECT_EQ(scratch.Read("sudsy/" + name), "<missing>") << name;
    for (const auto& name : others)
        EXPECT_EQ(scratch.Read("sudsy/" + name), "kept") << name;
    EXPECT_TRUE(fs::is_directory(file().parent_path() / "prefs.json.tmp-dir001"));
    EXPECT_TRUE(fs::is_symlink(file().parent_path() / "prefs.json.tmp-link01"));
    EXPECT_EQ(StoredProgress(file()), 3);
}

// A child process that saves one setting; the parent kills it somewhere along the way.
TEST_F(PrefsTest, AWriterKilledAnywhereLeavesTheOldOrTheNewValueAndTheNextStartNoTemporary) {
    using Clock = std::chrono::steady_clock;
    // Makes the folder and the file first, so that the timed saves replace an existing file, as
    // the writers' saves will, and the first kill finds a value to compare with.
    Prefs::SetInt("LevelProgress", 0);
    // How long one save takes here, so the kills spread over the whole of one.
    std::vector<Clock::duration> saves;
    for (int i = 0; i < 9; ++i) {
        const auto start = Clock::now();
        Prefs::SetInt("LevelProgress", 0);
        saves.push_back(Clock::now() - start);
    }
    std::sort(saves.begin(), saves.end());
    // The median of nine, saves[4], is not upset by one slow save. With a median of 2 ms the span
    // is 3 ms, so kills fall before, during and after a save.
    const auto span = saves[saves.size() / 2] * 3 / 2;
    const unsigned seed = std::random_device{}();
    // Puts the seed into any failure message, so that the same random delays can be drawn again.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    // value is the progress last found in the file; each round allows it to stay or to grow by
    // one.
    int value = 0, kills = 0, killedMidWrite = 0;
    const auto giveUp = Clock::now() + std::chrono::seconds(30);  // a slow disk gets fewer kills
    while (kills < 400 && Clock::now() < giveUp) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            ::close(ready[0]);
            // The child inherits the parent's settings in memory; setting the file again makes it
            // read from disk as a newly started game would.
            Prefs::SetFile(file());
            const int read = Prefs::GetInt("LevelProgress");  // the writer's start
            const char go = 1;
            // This byte tells the parent that loading is over, so the delay before the kill is
            // measured against the save alone.
            if (::write(ready[1], &go, 1) != 1) ::_exit(1);
            Prefs::SetInt("LevelProgress", read + 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        char go = 0;
        // The parent has closed its own write end, so a child that dies early gives end of file
        // here, and a failed check instead of an endless wait.
        ASSERT_EQ(::read(ready[0], &go, 1), 1);
        ::close(ready[0]);
        const auto killAt =
            Clock::now() +
            std::uniform_int_distribution<Clock::rep>(0, span.count())(random) * Clock::duration(1);
        // Spins instead of sleeping, since a sleep can overshoot by more than a whole save takes.
        while (Clock::now() < killAt) {
        }
        ::kill(writer, SIGKILL);
        // Waits until the child is really gone before the files are looked at. A writer that had
        // already finished keeps its process id until this call, so the kill cannot hit another
        // process.
        ASSERT_EQ(::waitpid(writer, nullptr, 0), writer);
        ++kills;

        // The previous round ended with no temporaries, so one found now was left by this writer,
        // killed between creating it and renaming it.
        if (!Temporaries(file().parent_path()).empty()) ++killedMidWrite;
        const int stored = StoredProgress(file());
        // With value at 7 the writer tries to store 8: the file must say 7 or 8, and a torn or
        // missing file fails in StoredProgress.
        ASSERT_TRUE(stored == value || stored == value + 1) << "kill " << kills << ": " << stored;
        Prefs::SetFile(file());  // the next start
        // This first read also triggers the cleanup checked next; the fallback -1 would give away
        // a value that was lost.
        ASSERT_EQ(Prefs::GetInt("LevelProgress", -1), stored);
        ASSERT_THAT(Temporaries(file().parent_path()), ::testing::IsEmpty()) << "kill " << kills;
        value = stored;
    }
    // If no kill had landed inside a write, the rounds above would pass without having tested the
    // dangerous moment.
    EXPECT_GT(killedMidWrite, 0) << "no kill of " << kills << " landed inside a write";
}

}  // namespace
}  // namespace engine::testing
