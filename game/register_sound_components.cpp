// Registration of the sound: the utility library's audio components and the game's sound cues.
#include "game/sound/cut_sound.h"
#include "game/sound/sound_cues.h"
#include "game/sound/wall_knock.h"
#include "harvo_runtime/audio.h"
#include "harvo_runtime/audio_node.h"
#include "harvo_runtime/rising_pitch.h"
#include "platform/audio/audio_clip_codec.h"
#include "platform/content/component_registry.h"
#include "platform/ui/method_registry.h"

using engine::ComponentRegistry;
using engine::MethodRegistry;

namespace {

// Shared registration for cues that have both a clip and a delay; a type lacking either member
// fails to compile here. RegisterCue<WallThud>("WallThud") gives that type the keys "clip" and
// "delay".
template <class Cue>
void RegisterCue(const char* name) {
    ComponentRegistry::Register<Cue>(name).Field("clip", &Cue::clip).Field("delay", &Cue::delay);
}

}  // namespace

void RegisterSoundComponents() {
    ComponentRegistry::Register<Audio>("Audio");
    // The key is spelled "increasement", like the member, and content must match it.
    ComponentRegistry::Register<RisingPitch>("RisingPitch")
        .Field("pitchRange", &RisingPitch::pitchRange)
        .Field("increasement", &RisingPitch::increasement)
        .Field("resetDelay", &RisingPitch::resetDelay);
    ComponentRegistry::Register<AudioNode>("AudioNode").Field("audioClip", &AudioNode::audioClip);
    ComponentRegistry::Register<CutSound>("CutSound")
        .Field("audioNode", &CutSound::audioNode)
        .Field("spacing", &CutSound::spacing)
        .Field("maxPending", &CutSound::maxPending);
    RegisterCue<WallThud>("WallThud");
    RegisterCue<FeverSwell>("FeverSwell");
    RegisterCue<WinChime>("WinChime");
    // Registered by hand because only its clip is exposed, so RegisterCue, which also binds a
    // delay, does not fit.
    ComponentRegistry::Register<WallKnock>("WallKnock").Field("clip", &WallKnock::clip);

    // PlaySound is registered for BusSound, a class that this function does not register as a
    // component.
    MethodRegistry::Register<BusSound>("PlaySound", &BusSound::PlaySound);
    MethodRegistry::Register<AudioNode>("Play", &AudioNode::Play);
    MethodRegistry::Register<RisingPitch>("ResetPitch", &RisingPitch::ResetPitch);
}
