// Assets: the process-wide registry of meshes and materials by name.
//
// Content refers to meshes and materials by these names. The built-in meshes ("Cube",
// "Sphere", "Plane", "Quad", "Cylinder", see mesh.h) and the default materials are always
// there: "Default" (shader "Lit", white), "Default-Sprite" ("Sprite"), "Default-Particle"
// ("Particle"), "Default-Line" ("Unlit"). Built-ins are made on first use and shared: edit a
// copy, never them.
//
// The registry holds a share of every asset, so an asset lives at least until it is removed
// or the registry is reset; renderers holding it keep it alive after that.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace engine {

class Assets {
  public:
    Assets() = delete;

    /// The mesh registered (or built in) under `name`, or nullptr.
    static std::shared_ptr<Mesh> FindMesh(std::string_view name);
    /// The built-in mesh of a shape, even when content has registered another under its name.
    static std::shared_ptr<Mesh> BuiltinMesh(PrimitiveType type);
    /// Registers `mesh` under `name`, replacing what was there (a built-in name too).
    static void AddMesh(std::string name, std::shared_ptr<Mesh> mesh);
    static bool RemoveMesh(std::string_view name);

    /// The material registered (or built in) under `name`, or nullptr.
    static std::shared_ptr<Material> FindMaterial(std::string_view name);
    /// Registers `material` under `name`, replacing what was there.
    static void AddMaterial(std::string name, std::shared_ptr<Material> material);
    static bool RemoveMaterial(std::string_view name);
    /// "Default": what a renderer's instance copies when its slot is empty.
    static const std::shared_ptr<Material>& DefaultMaterial();

    /// Names of every registered mesh and material, built-ins included, sorted.
    static std::vector<std::string> MeshNames();
    static std::vector<std::string> MaterialNames();

    /// Back to the built-ins alone, made afresh (tests; a host between content reloads).
    static void Reset();
};

}  // namespace engine
