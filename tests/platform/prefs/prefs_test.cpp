#include "platform/prefs/prefs.h"

#include <sys/resource.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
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

// Every file below `folder` with its bytes.
std::map<std::string, std::string> Snapshot(const ScratchDir& scratch) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(scratch.path())) {
        const std::string relative = fs::relative(entry.path(), scratch.path()).string();
        files[relative] = entry.is_regular_file() ? scratch.Read(relative) : "<folder>";
    }
    return files;
}

class PrefsTest : public ::testing::Test {
  protected:
    PrefsTest() { Prefs::SetFile(file()); }
    ~PrefsTest() override { Prefs::SetFile({}); }

    fs::path file() const { return scratch.path() / "sudsy" / "prefs.json"; }

    ScratchDir scratch;
};

TEST_F(PrefsTest, SettingsSurviveAFreshLoadOfTheFile) {
    EXPECT_EQ(Prefs::GetInt("Level Idx Pref"), 0);
    EXPECT_EQ(Prefs::GetInt("LevelProgress", 1), 1);
    EXPECT_FALSE(fs::exists(file())) << "reading alone writes nothing";

    Prefs::SetInt("Level Idx Pref", 3);
    Prefs::SetInt("LevelProgress", 7);
    Prefs::SetInt("LevelProgress", 8);
    Prefs::SetInt("lowest", INT_MIN);
    Prefs::SetInt("highest", INT_MAX);
    Prefs::SetInt("savon \"pétillant\" / ~ 泡", -5);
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
    Prefs::SetFile(file());
    EXPECT_FALSE(Prefs::HasKey("Level Idx Pref"));
}

// Makes writes past a few bytes fail, as on a full disk, while it lives.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit low = saved;
        low.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &low);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }

  private:
    rlimit saved{};
    void (*previousHandler)(int);
};

struct FailureCase {
    std::string label;
    // Arranges for the next write to fail; what it returns lives until the write is done.
    std::function<std::shared_ptr<void>(const fs::path& file)> arrange;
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
        fs::remove_all(file());
        Prefs::SetFile(file());
        Prefs::SetInt("LevelProgress", 4);
        Prefs::SetInt("Level Idx Pref", 2);
        std::shared_ptr<void> failing = c.arrange(file());
        const auto before = Snapshot(scratch);

        LogCapture log;
        Prefs::SetInt("LevelProgress", 5);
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
        std::string(2 << 20, ' ') + R"({"ints": {}})",
    };
    for (const std::string& text : contents) {
        SCOPED_TRACE(text.substr(0, 40));
        const fs::path written = scratch.Write("sudsy/prefs.json", text);
        Prefs::SetFile(written);
        LogCapture log;
        EXPECT_EQ(Prefs::GetInt("LevelProgress", 1), 1);
        EXPECT_FALSE(Prefs::HasKey("LevelProgress"));
        EXPECT_EQ(Prefs::GetInt("Level Idx Pref"), 0);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains("prefs: " + written.string() + " cannot be used", LogLevel::Warning));
        EXPECT_EQ(scratch.Read("sudsy/prefs.json"), text) << "left as it was";

        Prefs::SetInt("Level Idx Pref", 1);
        const auto saved = nlohmann::json::parse(scratch.Read("sudsy/prefs.json"));
        EXPECT_EQ(saved["ints"], (nlohmann::json{{"Level Idx Pref", 1}}));
    }
}

// A storage that holds its text in memory, as the browser's local storage would.
struct FakeStorage {
    std::optional<std::string> text;
    int writes = 0;
    // What a write does: keep the text (true), refuse (false), or throw.
    enum class Writes { Keep, Refuse, Throw } mode = Writes::Keep;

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
    EXPECT_EQ(store.writes, 2);
    EXPECT_FALSE(fs::exists(file()));

    Prefs::SetStorage(store.Storage());  // a new page load
    EXPECT_EQ(Prefs::GetInt("LevelProgress", 1), 2);
    EXPECT_EQ(Prefs::GetInt("Level Idx Pref"), 5);

    Prefs::SetFile(file());  // back to the file, which never saw those settings
    EXPECT_FALSE(Prefs::HasKey("LevelProgress"));
}

TEST_F(PrefsTest, AStorageThatDoesNotKeepTheTextLeavesTheSettingsInMemoryWithOneWarning) {
    for (const auto mode : {FakeStorage::Writes::Refuse, FakeStorage::Writes::Throw}) {
        SCOPED_TRACE(mode == FakeStorage::Writes::Refuse ? "refuses" : "throws");
        FakeStorage store;
        store.mode = mode;
        Prefs::SetStorage(store.Storage());
        LogCapture log;
        Prefs::SetInt("LevelProgress", 3);
        Prefs::SetInt("LevelProgress", 4);
        EXPECT_FALSE(Prefs::Save());
        EXPECT_EQ(Prefs::GetInt("LevelProgress", 1), 4);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains("prefs: test storage does not keep the settings", LogLevel::Warning));

        store.mode = FakeStorage::Writes::Keep;  // room again: the next change is kept
        Prefs::SetInt("LevelProgress", 5);
        Prefs::SetStorage(store.Storage());
        EXPECT_EQ(Prefs::GetInt("LevelProgress", 1), 5);
    }
}

TEST_F(PrefsTest, StoredTextThatCannotBeUsedOrReadGivesDefaults) {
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
    Prefs::SetStorage({"test storage",
                       []() -> std::optional<std::string> { throw std::runtime_error("denied"); },
                       [](const std::string&) { return true; }});
    EXPECT_EQ(Prefs::GetInt("LevelProgress", 1), 1);
    EXPECT_TRUE(log.Contains("prefs: test storage cannot be read (denied)", LogLevel::Warning));
}

struct EnvironmentCase {
    std::optional<std::string> dataHome;
    std::optional<std::string> home;
    std::string expected;
};

TEST_F(PrefsTest, TheDefaultFileFollowsTheEnvironment) {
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
    const auto savedDataHome = keep("XDG_DATA_HOME"), savedHome = keep("HOME");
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

}  // namespace
}  // namespace engine::testing
