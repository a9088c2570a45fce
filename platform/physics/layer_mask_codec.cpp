/*
 * Decodes a layer mask from JSON: a whole number is taken as the bits themselves, a list as names
 * looked up in the layer table while reading.
 */
#include "platform/physics/layer_mask_codec.h"

namespace engine {

void FieldCodec<LayerMask>::Read(const Json& value, LayerMask& out, ReadContext& context) {
    // A number stored as signed passes too unless negative; 5 selects layers 0 and 2.
    if (value.is_number_unsigned() || (value.is_number_integer() && value.get<int64_t>() >= 0)) {
        const uint64_t bits = value.get<uint64_t>();
        if (bits > 0xFFFFFFFFull) context.Expected(Expected(), value);
        out = LayerMask(static_cast<uint32_t>(bits));
        return;
    }
    if (!value.is_array()) context.Expected(Expected(), value);
    LayerMask mask;
    for (size_t i = 0; i < value.size(); ++i) {
        PointerStep step(context, i);
        if (!value[i].is_string()) context.Expected("a layer name", value[i]);
        const int layer = LayerMask::NameToLayer(value[i].get<std::string>());
        if (layer < 0)
            context.Fail("no layer is called \"" + value[i].get<std::string>() +
                         "\"; name it with Physics::SetLayerName before loading");
        mask = mask | LayerMask::FromLayers({layer});
    }
    // An empty list gives the empty mask, and a repeated name changes nothing.
    out = mask;
}

}  // namespace engine
