/*
 * Turns layer names and numbers into mask bits and back. Names are looked up in the table Physics
 * holds at the time of the call, so a mask built earlier keeps its bits when a layer is renamed.
 */
#include "platform/physics/layer_mask.h"

#include "platform/base/log.h"
#include "platform/physics/physics.h"

namespace engine {

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    LayerMask mask;
    for (std::string_view name : layerNames) {
        const int layer = NameToLayer(name);
        if (layer < 0)
            LogWarning("LayerMask::GetMask: no layer is named '" + std::string(name) + "'");
        else
            mask.value |= 1u << layer;
    }
    return mask;
}

LayerMask LayerMask::FromLayers(std::initializer_list<int> layers) {
    LayerMask mask;
    for (int layer : layers)
        if (layer >= 0 && layer < Physics::kLayerCount) mask.value |= 1u << layer;
    return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold an empty string, so without this an empty name would match the first of
    // them.
    if (name.empty()) return -1;
    for (int layer = 0; layer < Physics::kLayerCount; ++layer)
        if (Physics::LayerName(layer) == name) return layer;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return Physics::LayerName(layer);
}

}  // namespace engine
