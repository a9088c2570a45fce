/*
 * Turns a clip name from content into the shared clip registered under it, with null giving no
 * clip.
 */
#include "platform/audio/audio_clip_codec.h"

#include <string>

namespace engine {

void FieldCodec<std::shared_ptr<AudioClip>>::Read(const Json& value, std::shared_ptr<AudioClip>& out,
                                                  ReadContext& context) {
    if (value.is_null()) {
        out = nullptr;
        return;
    }
    if (!value.is_string()) context.Expected(Expected(), value);
    const std::string& name = value.get_ref<const std::string&>();
    out = AudioClips::Find(name);
    if (out) return;
    // Find has already left out null here; listing the known names lets an author spot a
    // misspelling.
    std::string known;
    for (const std::string& each : AudioClips::Names())
        known += (known.empty() ? "" : ", ") + each;
    context.Fail("no audio clip is called " + Quoted(name) + "; the clips known are: " + known);
}

}  // namespace engine
