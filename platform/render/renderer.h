// Renderer: the base of every component that draws something (meshes, sprites, particles,
// trails, lines) and the materials it draws with.
//
// Material slots. `sharedMaterials` holds one material per slot (a mesh draws slot i with its
// i-th submesh; everything in this game has one). Slots may be shared with other renderers:
// a change to a shared material shows on all of them. material() (and materials()) gives
// this renderer a material of its own instead: the first call for a slot copies the slot's
// material into a new instance named "<name> (Instance)" and puts the instance into the slot,
// so from then on the renderer draws with it, sharedMaterial() returns it too, and later
// calls return the same instance. Putting another material into the slot (SetSharedMaterial
// or writing `sharedMaterials`) lets the instance go; the next material() copies the new one.
// An empty slot gets an instance of Assets' default material. An instance lives as long as
// something holds it (normally just its renderer).
//
// A renderer draws while it is enabled and its object is active in the hierarchy.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/bounds.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"

namespace engine {

/// Whether a renderer casts shadows.
enum class ShadowCasting { Off, On, TwoSided, ShadowsOnly };

class Renderer : public Behaviour {
  public:
    /// The material of each slot; may hold empty slots. Content and code may write it directly.
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    ShadowCasting shadowCasting = ShadowCasting::On;
    bool receiveShadows = true;
    /// Draw order among transparent things at the same depth: higher draws later (on top).
    int sortingOrder = 0;

    /// The material of slot 0, or nullptr when there is none.
    std::shared_ptr<Material> sharedMaterial() const;
    /// Puts `material` into slot 0 (making the slot if there is none).
    void SetSharedMaterial(std::shared_ptr<Material> material);

    /// This renderer's own instance of slot 0's material, made on first use (see the file comment).
    std::shared_ptr<Material> material();
    /// Own instances for every slot, made as material() makes them.
    std::vector<std::shared_ptr<Material>> materials();
    /// True when slot `slot` holds this renderer's own instance.
    bool HasMaterialInstance(int slot = 0) const;

    /// True while it draws: enabled and on an object active in the hierarchy.
    bool isVisible() const { return isActiveAndEnabled(); }
    /// The world-space box around what it draws; a zero box at the object's position when it
    /// draws nothing.
    virtual Bounds bounds() const;

  private:
    std::shared_ptr<Material> InstanceFor(size_t slot);

    // Instances this renderer made, by slot; a slot holds its own instance while the pointers
    // match. Weak, so an instance put out of its slot goes as soon as nobody else holds it.
    std::vector<std::weak_ptr<Material>> ownInstances;
};

}  // namespace engine
