// How content writes a LayerMask: a list of layer names (["Soap", "Wall"]), or a whole number of bits.
#pragma once

#include "platform/content/field_codec.h"
#include "platform/physics/layer_mask.h"

namespace engine {

template <>
struct FieldCodec<LayerMask> {
    static std::string Expected() { return "a list of layer names, or a whole number of layer bits"; }
    static void Read(const Json& value, LayerMask& out, ReadContext& context);
    static void Copy(const LayerMask& from, LayerMask& to, CopyContext&) { to = from; }
};

}  // namespace engine
