// BezierPath: an editable chain of cubic Bezier segments through anchor points, in 3D.
//
// Points are stored anchor, control, control, anchor, ... so segment i is points 3i..3i+3 of
// an open path. In automatic mode the controls follow the anchors: each sits on the line
// through its anchor parallel to the neighbouring anchors' chord, `autoControlLength` times the
// distance to the neighbour away (0 makes every segment a straight line). Positions are in the
// space of the path component's transform. Angles are degrees.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

/// How moving one control point moves its twin on the other side of the anchor.
enum class ControlMode : uint8_t { Aligned, Mirrored, Free, Automatic };

class BezierPath {
  public:
    /// An open path through `anchors` (at least one) in automatic mode; an empty list gives the
    /// default two-anchor path along +z.
    explicit BezierPath(const std::vector<glm::vec3>& anchors = {});

    int NumPoints() const { return static_cast<int>(points.size()); }
    int NumAnchorPoints() const { return (NumPoints() + 2) / 3; }
    int NumSegments() const { return NumAnchorPoints() - 1; }
    /// Point `i` (anchors at multiples of 3); throws OutOfRangeError outside 0..NumPoints()-1.
    glm::vec3 GetPoint(int i) const;
    /// The anchors, first to last.
    std::vector<glm::vec3> Anchors() const;
    /// The four points of segment `segmentIndex`, clamped to the existing segments.
    std::array<glm::vec3, 4> GetPointsInSegment(int segmentIndex) const;

    ControlMode controlPointMode() const { return mode; }
    /// Switching to automatic places the controls at once; mirrored makes each control twin the
    /// mirror of the one after its anchor.
    void SetControlPointMode(ControlMode value);
    float autoControlLength() const { return autoLength; }
    /// Relative control length in automatic mode (not below 0); re-places the controls there.
    void SetAutoControlLength(float value);

    /// Extra twist of every normal about the path, degrees.
    float globalNormalsAngle = 0.0f;
    /// Twist of anchor `anchorIndex`'s normal, degrees; clamped to the existing anchors.
    float GetAnchorNormalAngle(int anchorIndex) const;
    void SetAnchorNormalAngle(int anchorIndex, float degrees);

    /// Point on segment `segmentIndex` at parameter `t` (0..1).
    glm::vec3 Evaluate(int segmentIndex, float t) const;
    /// Derivative along segment `segmentIndex` at `t`.
    glm::vec3 Derivative(int segmentIndex, float t) const;

  private:
    void PlaceAutomaticControls();
    void MirrorControls();

    std::vector<glm::vec3> points;
    std::vector<float> anchorNormalAngles;
    ControlMode mode = ControlMode::Automatic;
    float autoLength = 0.3f;
};

}  // namespace engine
