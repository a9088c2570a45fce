// The deformer kinds. Every setting is a plain float the owner may change at any time; the next
// update of the Deformable uses it. Angles are in degrees, lengths in the mesh's local units,
// "top" and "bottom" bound the affected span along local y, frequencies are waves per unit and
// speeds advance a wave's phase (offset) by that much per second.
#pragma once

#include "platform/deform/deformer.h"

namespace engine {

/// Pulls points towards the object's local origin, less with distance.
class MagnetDeformer : public FactorDeformer {
  public:
    float falloff = 1.0f;
    glm::vec3 Full(glm::vec3 p, float time) const override;
};

/// Pushes points out from the y axis by a ramp over height: bias + offset x height.
class LatheDisplaceDeformer : public FactorDeformer {
  public:
    float bias = 0.0f;
    float offset = 0.0f;
    glm::vec3 Full(glm::vec3 p, float time) const override;
};

/// Puts every point at `radius` from the y axis.
class CylindrifyDeformer : public FactorDeformer {
  public:
    float radius = 0.5f;
    glm::vec3 Full(glm::vec3 p, float time) const override;
};

/// Scales across the y axis by bias + offset x height.
class CurveScaleDeformer : public FactorDeformer {
  public:
    float bias = 1.0f;
    float offset = 0.0f;
    glm::vec3 Full(glm::vec3 p, float time) const override;
};

/// Moves points along y by offset x their distance from the y axis.
class CurveDisplaceDeformer : public FactorDeformer {
  public:
    float offset = 0.0f;
    glm::vec3 Full(glm::vec3 p, float time) const override;
};

/// Pushes points onto the surface of a width x height x length box (x, y, z).
class CubifyDeformer : public FactorDeformer {
  public:
    float width = 1.0f;
    float height = 1.0f;
    float length = 1.0f;
    glm::vec3 Full(glm::vec3 p, float time) const override;
};

/// Swells the span between bottom and top outwards, most in its middle.
class BulgeDeformer : public FactorDeformer {
  public:
    float top = 0.5f;
    float bottom = -0.5f;
    glm::vec3 Full(glm::vec3 p, float time) const override;
};

/// Bends the whole mesh about the z axis by `angle` over its height above 0.
class BoundedBendDeformer : public Deformer {
  public:
    float angle = 0.0f;
    glm::vec3 Deform(glm::vec3 p, float time) const override;
};

/// Bends the span between bottom and top about the z axis by `angle`; beyond it points follow rigidly.
class BendDeformer : public Deformer {
  public:
    float angle = 0.0f;
    float top = 0.5f;
    float bottom = -0.5f;
    glm::vec3 Deform(glm::vec3 p, float time) const override;
};

/// Sinks the span between bottom and top and spreads it near the ground, rippled vertically and
/// around.
class MeltDeformer : public FactorDeformer {
  public:
    float falloff = 1.0f;
    float radius = 1.0f;
    float top = 0.5f;
    float bottom = -0.5f;
    float verticalFrequency = 0.0f;
    float verticalMagnitude = 0.0f;
    float radialFrequency = 0.0f;
    float radialMagnitude = 0.0f;
    glm::vec3 Full(glm::vec3 p, float time) const override;
};

/// Lifts points along y by offset, less with distance from the y axis.
class RadialCurveDeformer : public FactorDeformer {
  public:
    float offset = 0.0f;
    float falloff = 1.0f;
    glm::vec3 Full(glm::vec3 p, float time) const override;
};

/// A travelling wave along x lifting y (steepness 0 flat to 1 sharp crests).
class WaveDeformer : public Deformer {
  public:
    float waveLength = 1.0f;
    float steepness = 0.0f;
    float speed = 0.0f;
    float offset = 0.0f;
    glm::vec3 Deform(glm::vec3 p, float time) const override;
};

/// Turns the span between bottom and top about y from startAngle to endAngle (plus offset).
class TwistDeformer : public Deformer {
  public:
    float startAngle = 0.0f;
    float endAngle = 0.0f;
    float offset = 0.0f;
    float top = 0.5f;
    float bottom = -0.5f;
    glm::vec3 Deform(glm::vec3 p, float time) const override;
};

/// Turns points about y by `angle` inside `inner`, fading to nothing at `outer`.
class TwirlDeformer : public Deformer {
  public:
    float angle = 0.0f;
    float inner = 0.0f;
    float outer = 1.0f;
    glm::vec3 Deform(glm::vec3 p, float time) const override;
};

/// Narrows the span between bottom and top towards the top (curvature bends the narrowing).
class TaperDeformer : public Deformer {
  public:
    float top = 0.5f;
    float bottom = -0.5f;
    float curvature = 0.0f;
    glm::vec3 Deform(glm::vec3 p, float time) const override;
};

/// Star points around y: the distance from the axis swells `frequency` times per turn.
class StarDeformer : public Deformer {
  public:
    float frequency = 5.0f;
    float magnitude = 0.0f;
    float offset = 0.0f;
    float speed = 0.0f;
    glm::vec3 Deform(glm::vec3 p, float time) const override;
};

/// Stretches along y between bottom and top by `curvature` (1 + curvature), keeping the volume.
class SquashAndStretchDeformer : public Deformer {
  public:
    float curvature = 0.0f;
    float top = 0.5f;
    float bottom = -0.5f;
    glm::vec3 Deform(glm::vec3 p, float time) const override;
};

/// Pushes every point to `radius` from the origin.
class SpherifyDeformer : public FactorDeformer {
  public:
    float radius = 0.5f;
    glm::vec3 Full(glm::vec3 p, float time) const override;
};

/// Shears x by height: 0 at bottom, 1 unit at top.
class SkewDeformer : public Deformer {
  public:
    float top = 0.5f;
    float bottom = -0.5f;
    glm::vec3 Deform(glm::vec3 p, float time) const override;
};

/// A sine along x lifting y, fading with distance from the origin.
class SineDeformer : public Deformer {
  public:
    float frequency = 1.0f;
    float amplitude = 0.0f;
    float falloff = 0.0f;
    float offset = 0.0f;
    float speed = 0.0f;
    glm::vec3 Deform(glm::vec3 p, float time) const override;
};

/// Rings spreading from the y axis, lifting y between innerRadius and outerRadius.
class RippleDeformer : public Deformer {
  public:
    float frequency = 1.0f;
    float amplitude = 0.0f;
    float falloff = 0.0f;
    float innerRadius = 0.0f;
    float outerRadius = 1.0f;
    float speed = 0.0f;
    float offset = 0.0f;
    glm::vec3 Deform(glm::vec3 p, float time) const override;
};

/// Pushes points out from the y axis by height: 0 at bottom, 1 unit at top.
class RadialSkewDeformer : public Deformer {
  public:
    float top = 0.5f;
    float bottom = -0.5f;
    glm::vec3 Deform(glm::vec3 p, float time) const override;
};

}  // namespace engine
