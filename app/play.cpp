#include "app/play.h"

#include <cstdio>
#include <string>

#include "game/game_components.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/content/content_error.h"
#include "platform/content/content_root.h"
#include "platform/content/engine_components.h"
#include "platform/content/json_file.h"
#include "platform/content/scene_loader.h"
#include "platform/content/scene_manager.h"
#include "platform/host/headless_host.h"
#include "platform/prefs/prefs.h"

void RegisterBuiltInComponents() {
    engine::RegisterEngineComponents();
    RegisterGameComponents();
}

int RunHeadlessPlay(const PlayOptions& options) {
    RegisterBuiltInComponents();
    if (!options.content.empty()) engine::ContentRoot::Set(options.content);
    if (!options.prefs.empty()) engine::Prefs::SetFile(options.prefs);
    if (options.seed) engine::Random::InitState(*options.seed);

    engine::HeadlessHost host;
    if (!options.scene.empty()) {
        // The scene file itself may live anywhere; what it names must still be inside the content folder.
        engine::Json document;
        try {
            document = engine::ReadJsonFile(options.scene, options.scene);
        } catch (const engine::ContentError& e) {
            engine::LogError(e.what());
            return 1;
        }
        const engine::LoadResult loaded = engine::LoadSceneDocument(document, options.scene);
        if (!loaded.ok()) return 1;  // the loader has logged the file, the place and what was expected
    } else if (!engine::SceneManager::LoadScene(0)) {
        return 1;
    }
    // Without a limit a scene with nothing to end it would run for ever; ten minutes of game time is plenty.
    host.RunSeconds(options.seconds >= 0 ? options.seconds : 600.0);
    engine::LogInfo("played " +
                    (options.scene.empty() ? std::string("the build from scene 0") : options.scene) +
                    " for " + std::to_string(host.framesRun()) + " frames (" +
                    std::to_string(host.hostTime()) + " s of game time)");
    return 0;
}
