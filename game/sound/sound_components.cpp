/*
 * Binds the names used in content to the sound classes and their editable fields, so that loaded
 * scenes can create and fill them. RegisterSoundComponents must run before content that uses these
 * names is loaded.
 */
#include "game/sound/sound_components.h"

#include "game/sound/bus_sound.h"
#include "game/sound/cut_sound.h"
#include "game/sound/sound_cues.h"
#include "game/sound/wall_knock.h"
#include "platform/audio/audio_clip_codec.h"
#include "platform/content/component_registry.h"
#include "platform/ui/method_registry.h"

using engine::ComponentRegistry;
using engine::MethodRegistry;

namespace {

// Cue must have both a clip and a delay member; WallKnock has no delay, so it is registered by
// hand below.
template <class Cue>
void RegisterCue(const char* name) {
    ComponentRegistry::Register<Cue>(name).Field("clip", &Cue::clip).Field("delay", &Cue::delay);
}

}  // namespace

void RegisterSoundComponents() {
    ComponentRegistry::Register<CutSound>("CutSound")
        .Field("audioNode", &CutSound::audioNode)
        .Field("spacing", &CutSound::spacing)
        .Field("maxPending", &CutSound::maxPending);
    RegisterCue<WallThud>("WallThud");
    RegisterCue<FeverSwell>("FeverSwell");
    RegisterCue<WinChime>("WinChime");
    ComponentRegistry::Register<WallKnock>("WallKnock").Field("clip", &WallKnock::clip);
    MethodRegistry::Register<BusSound>("PlaySound", &BusSound::PlaySound);
}
