// LayerMask: a set of physics layers (0..31) as bits, what queries and collision rules select by.
//
// Bit i stands for layer i, the `layer` of a GameObject. The empty mask (the default) selects
// nothing. Layers are named with Physics::SetLayerName; layer 0 is "Default" from the start.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t bits) : value(bits) {}

    /// Every layer.
    static constexpr LayerMask Everything() { return LayerMask(~0u); }
    /// The mask of the named layers; a name no layer has is left out with a warning in the log.
    static LayerMask GetMask(std::initializer_list<std::string_view> layerNames);
    /// The mask of layer numbers; numbers outside 0..31 are left out.
    static LayerMask FromLayers(std::initializer_list<int> layers);
    /// The layer with this name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    /// The name of a layer; empty for an unnamed layer or one outside 0..31.
    static std::string LayerToName(int layer);

    /// True when bit `layer` is set; false outside 0..31.
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }

    friend constexpr LayerMask operator|(LayerMask a, LayerMask b) { return LayerMask(a.value | b.value); }
    friend constexpr LayerMask operator&(LayerMask a, LayerMask b) { return LayerMask(a.value & b.value); }
    friend constexpr LayerMask operator~(LayerMask a) { return LayerMask(~a.value); }
    friend constexpr bool operator==(LayerMask a, LayerMask b) = default;

    uint32_t value = 0;
};

}  // namespace engine
