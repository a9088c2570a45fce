// How content names an audio clip: by its name in AudioClips ("Plip", "Chime", ...), or null.
//
//   "audioClip": "Plip"
//
// A name AudioClips does not know is refused, with the names it does know. A clone shares the clip.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/content/field_codec.h"

namespace engine {

template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
    static std::string Expected() { return "the name of an audio clip (\"Plip\", ...), or null for none"; }
    static void Read(const Json& value, std::shared_ptr<AudioClip>& out, ReadContext& context);
    static void Copy(const std::shared_ptr<AudioClip>& from, std::shared_ptr<AudioClip>& to, CopyContext&) {
        to = from;
    }
};

}  // namespace engine
