#include "fuzz/content_fuzz.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/cli.h"
#include "app/session.h"
#include "platform/audio/audio_device.h"
#include "platform/base/log.h"
#include "platform/base/process_reset.h"
#include "platform/base/random.h"
#include "platform/content/content_error.h"
#include "platform/content/content_root.h"
#include "platform/content/json_file.h"
#include "platform/content/scene_loader.h"
#include "platform/content/scene_manager.h"
#include "platform/host/headless_host.h"
#include "platform/prefs/prefs.h"
#include "platform/render/asset_library.h"
#include "platform/scene/world.h"

namespace {

namespace fs = std::filesystem;

// The name the input takes inside the scratch content folder.
constexpr const char* kInputName = "fuzz_input.json";
// Frames played once something loaded: the finger goes down on the second and up on the fourth.
constexpr int kFrames = 6;

// A crash in all but name: a promise of the loaders was broken.
[[noreturn]] void Finding(const std::string& what) {
    std::fprintf(stderr, "content fuzz: %s\n", what.c_str());
    std::abort();
}

// The scratch content folder: a copy of the built-in and the test content, removed when the
// process exits.
class Sandbox {
  public:
    Sandbox() {
        // The input is rewritten for every run: memory-backed storage keeps that off the disk.
        std::error_code shm;
        const fs::path parent = fs::is_directory("/dev/shm", shm) && ::access("/dev/shm", W_OK) == 0
                                    ? fs::path("/dev/shm")
                                    : fs::temp_directory_path();
        RemoveLeftBehind(parent);
        std::string name = (parent / ("sudsy-fuzz-" + std::to_string(::getpid()) + "-XXXXXX")).string();
        if (::mkdtemp(name.data()) == nullptr) Finding("cannot make a scratch folder");
        folder = name;
        std::error_code error;
        // The game's content, and beside it what the test content adds (its build list aside).
        for (const char* from : {SUDSY_FUZZ_CONTENT_DIR, SUDSY_FUZZ_TEST_CONTENT_DIR}) {
            fs::copy(from, folder, fs::copy_options::recursive | fs::copy_options::skip_existing, error);
            if (error) Finding(std::string("cannot copy the content from ") + from + ": " + error.message());
        }
    }
    ~Sandbox() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    const fs::path& root() const { return folder; }
    fs::path input() const { return folder / kInputName; }

  private:
    // A finding ends the process without its destructors: the folders of runs whose process is
    // gone are removed by the next one.
    static void RemoveLeftBehind(const fs::path& parent) {
        std::error_code error;
        for (fs::directory_iterator it(parent, error), end; !error && it != end; it.increment(error)) {
            const std::string name = it->path().filename().string();
            long pid = 0;
            if (std::sscanf(name.c_str(), "sudsy-fuzz-%ld-", &pid) != 1 || pid <= 0) continue;
            if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
                std::error_code ignored;
                fs::remove_all(it->path(), ignored);
            }
        }
    }

    fs::path folder;
};

Sandbox& TheSandbox() {
    static Sandbox sandbox;
    return sandbox;
}

// Writes the input and gives it a modification time of its own, so content caches keyed on size
// and time never hand back the previous input.
void WriteInput(const std::uint8_t* data, std::size_t size) {
    static long long inputs = 0;
    const fs::path file = TheSandbox().input();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) Finding("cannot write " + file.string());
    }
    const auto stamp =
        fs::file_time_type(std::chrono::seconds(1'000'000'000) + std::chrono::seconds(++inputs));
    std::error_code ignored;
    fs::last_write_time(file, stamp, ignored);
}

// What every input starts from, read once for the whole process: the registered component
// types, the asset library and the build list of the scratch content.
struct Prepared {
    engine::Json assets;
    std::vector<std::string> buildList;
};

const Prepared& ThePrepared() {
    static const Prepared prepared = [] {
        engine::Prefs::SetFile({});
        PlayOptions options;
        options.content = TheSandbox().root().string();
        if (PrepareSession(options, engine::AudioBackend::Silent) != 0)
            Finding("the built-in content was refused");
        Prepared read;
        read.assets = engine::ReadContentJson("assets.json");
        for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i)
            read.buildList.push_back(engine::SceneManager::GetSceneByBuildIndex(i).path);
        return read;
    }();
    return prepared;
}

// Game state as a new process has it (the process reset every host makes), with the content
// ready as PrepareSession leaves it but without reading the same files again for every input, the
// settings in memory only and a fixed seed.
void StartFresh() {
    const Prepared& prepared = ThePrepared();
    engine::ResetProcess();
    engine::OpenAudio(engine::AudioBackend::Silent);
    engine::Prefs::SetFile({});
    engine::Random::InitState(1);
    if (!engine::LoadAssetLibraryDocument(prepared.assets, "assets.json").ok())
        Finding("the built-in asset library was refused");
    engine::SceneManager::SetBuildList(prepared.buildList);
}

enum class As { Scene, Prefab, BuildList };

// Loads the input as `kind` into a new world and plays it when it loaded.
void LoadAndPlay(As kind) {
    StartFresh();
    engine::HeadlessHost host;
    host.SetPointerScript(
        {{2 * host.frameDelta(), true, std::nullopt}, {4 * host.frameDelta(), false, std::nullopt}});
    bool loaded = false;
    switch (kind) {
        case As::Scene: {
            // As `sudsy play --scene` does: read whole, then built; through the shared reader, so
            // the prefab load below takes the same parsed document.
            std::shared_ptr<const engine::Json> document;
            try {
                document = engine::ReadContentJsonShared(kInputName);
            } catch (const engine::ContentError&) {
                return;
            }
            loaded = engine::LoadSceneDocument(*document, kInputName).ok();
            break;
        }
        case As::Prefab:
            loaded = engine::LoadPrefab(kInputName).ok();
            break;
        case As::BuildList:
            // As the game starts: the list, then its start-up scene at the end of the first frame.
            loaded = engine::SceneManager::ReadBuildList(kInputName) && engine::SceneManager::LoadScene(0);
            break;
    }
    if (!loaded) {
        if (!host.world().RootObjects().empty()) Finding("a refused load left objects in the world");
        return;
    }
    host.RunFrames(kFrames);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // SUDSY_FUZZ_LOG=1 keeps the engine log on, to see why an input was refused.
    static const bool quiet = [] {
        const char* log = std::getenv("SUDSY_FUZZ_LOG");
        engine::SetLogEcho(log != nullptr && *log != '\0' && *log != '0');
        return true;
    }();
    (void)quiet;
    WriteInput(data, size);
    LoadAndPlay(As::Scene);
    LoadAndPlay(As::Prefab);
    LoadAndPlay(As::BuildList);
    return 0;
}
