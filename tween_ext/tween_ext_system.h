// TweenExtSystem: one-call tweens of a material's properties, a sprite renderer's colour and a rigid
// body's position.
//
// Every member starts a tween and returns its descriptor (1 s) for the caller to chain onto. Float
// and alpha members come in an end-value form (from the value read now) and a range form (range.x
// start, range.y end). Material tweens belong to the library's shared owner, since a material is
// no scene object; sprite and body tweens belong to their component's scene object.
#pragma once

#include <memory>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/tween/tween_descr.h"

namespace engine {
class Material;
class SpriteRenderer;
class Rigidbody;
}  // namespace engine

class TweenExtSystem {
  public:
    TweenExtSystem() = delete;
    using MaterialPtr = std::shared_ptr<engine::Material>;

    // ---- Materials ----
    static engine::TweenDescr TweenColor(const MaterialPtr& material, glm::vec4 to);
    static engine::TweenDescr TweenColor(const MaterialPtr& material, std::string_view property,
                                         glm::vec4 to);
    static engine::TweenDescr TweenAlpha(const MaterialPtr& material, float to);
    static engine::TweenDescr TweenAlpha(const MaterialPtr& material, glm::vec2 range);
    static engine::TweenDescr TweenAlpha(const MaterialPtr& material, std::string_view property, float to);
    static engine::TweenDescr TweenAlpha(const MaterialPtr& material, std::string_view property,
                                         glm::vec2 range);
    static engine::TweenDescr TweenFloat(const MaterialPtr& material, std::string_view property, float to);
    /// A tween built from range.x to range.y.
    static engine::TweenDescr TweenFloat(const MaterialPtr& material, std::string_view property,
                                         glm::vec2 range);
    /// Writes (to.x, to.y, 0, 0) forms: the tweened components, the rest 0.
    static engine::TweenDescr TweenVector(const MaterialPtr& material, std::string_view property,
                                          glm::vec2 to);
    static engine::TweenDescr TweenVector(const MaterialPtr& material, std::string_view property,
                                          glm::vec3 to);
    static engine::TweenDescr TweenTextureScale(const MaterialPtr& material, std::string_view property,
                                                glm::vec2 to);
    static engine::TweenDescr TweenTextureOffset(const MaterialPtr& material, std::string_view property,
                                                 glm::vec2 to);
    /// The same for the texture property "_BaseMap".
    static engine::TweenDescr TweenTextureScale(const MaterialPtr& material, glm::vec2 to);
    static engine::TweenDescr TweenTextureOffset(const MaterialPtr& material, glm::vec2 to);

    // ---- Sprites: recolour the sprite's object's sprite renderers and those of its children ----
    static engine::TweenDescr TweenColor(engine::SpriteRenderer* sprite, glm::vec4 to);
    static engine::TweenDescr TweenAlpha(engine::SpriteRenderer* sprite, float to);

    // ---- Rigid bodies: a constant-speed travel by move-position (see the source) ----
    static engine::TweenDescr TweenMove(engine::Rigidbody* body, glm::vec3 to);
    static engine::TweenDescr TweenMoveX(engine::Rigidbody* body, float to);
    static engine::TweenDescr TweenMoveY(engine::Rigidbody* body, float to);
    static engine::TweenDescr TweenMoveZ(engine::Rigidbody* body, float to);
    static engine::TweenDescr TweenMoveBy(engine::Rigidbody* body, glm::vec3 offset);
    static engine::TweenDescr TweenMoveByX(engine::Rigidbody* body, float offset);
    static engine::TweenDescr TweenMoveByY(engine::Rigidbody* body, float offset);
    static engine::TweenDescr TweenMoveByZ(engine::Rigidbody* body, float offset);
    /// The offset turned by the transform's rotation (its scale is not applied).
    static engine::TweenDescr TweenMoveLocalBy(engine::Rigidbody* body, glm::vec3 offset);
    static engine::TweenDescr TweenMoveLocalByX(engine::Rigidbody* body, float offset);
    static engine::TweenDescr TweenMoveLocalByY(engine::Rigidbody* body, float offset);
    static engine::TweenDescr TweenMoveLocalByZ(engine::Rigidbody* body, float offset);
};
