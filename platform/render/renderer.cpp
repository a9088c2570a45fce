/*
 * Manages a renderer's material slots and makes private copies on demand. material() and
 * materials() both go through InstanceFor, which copies a slot's material and records the copy in
 * `ownInstances`. HasMaterialInstance compares that record with the slot, so code may overwrite
 * `sharedMaterials` directly without updating anything else.
 */
#include "platform/render/renderer.h"

#include <utility>

#include "platform/render/assets.h"
#include "platform/scene/transform.h"

namespace engine {

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(material));
    else
        sharedMaterials.front() = std::move(material);
}

bool Renderer::HasMaterialInstance(int slot) const {
    if (slot < 0) return false;
    const auto s = static_cast<size_t>(slot);
    if (s >= sharedMaterials.size() || s >= ownInstances.size()) return false;
    // An expired record locks to null; the null check keeps it from matching an empty slot.
    const std::shared_ptr<Material> own = ownInstances[s].lock();
    return own != nullptr && own == sharedMaterials[s];
}

std::shared_ptr<Material> Renderer::InstanceFor(size_t slot) {
    // Both lists must reach the slot before it is indexed: slot 0 of a renderer without materials
    // grows each from 0 to 1.
    if (sharedMaterials.size() <= slot) sharedMaterials.resize(slot + 1);
    if (ownInstances.size() <= slot) ownInstances.resize(slot + 1);
    if (HasMaterialInstance(static_cast<int>(slot))) return sharedMaterials[slot];
    const std::shared_ptr<Material>& source =
        sharedMaterials[slot] ? sharedMaterials[slot] : Assets::DefaultMaterial();
    auto instance = std::make_shared<Material>(*source);
    instance->name = source->name + " (Instance)";
    ownInstances[slot] = instance;
    // Replaced last, because `source` can refer to this very slot and its name is read above.
    sharedMaterials[slot] = instance;
    return instance;
}

std::shared_ptr<Material> Renderer::material() {
    return InstanceFor(0);
}

// With no slots the result is empty, whereas material() would create slot 0.
std::vector<std::shared_ptr<Material>> Renderer::materials() {
    std::vector<std::shared_ptr<Material>> result;
    result.reserve(sharedMaterials.size());
    for (size_t slot = 0; slot < sharedMaterials.size(); ++slot)
        result.push_back(InstanceFor(slot));
    return result;
}

Bounds Renderer::bounds() const {
    return Bounds{transform().position(), glm::vec3(0.0f)};
}

}  // namespace engine
