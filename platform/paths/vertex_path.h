// VertexPath: a Bezier path sampled into a polyline, queried by distance, normalised time and
// closest point.
//
// Vertices are kept where the curve turns by more than `maxAngleError` degrees since the last
// kept vertex (and lies at least `minVertexDst` from it), plus every anchor, so straight stretches
// cost two vertices. Everything is in world space: the path's local points are taken through the
// matrix given at construction. Times run from 0 (start) to 1 (end) in proportion to distance. A
// path is a value; rebuild it when the Bezier path or its transform changes.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/paths/bezier_path.h"

namespace engine {

/// What a query past either end of a path answers.
enum class EndOfPathInstruction : uint8_t {
    /// Wraps around to the start.
    Loop = 0,
    /// Runs back and forth.
    Reverse = 1,
    /// Holds the end point (or the start point below 0).
    Stop = 2,
};

class VertexPath {
  public:
    VertexPath(const BezierPath& bezierPath, const glm::mat4& localToWorld = glm::mat4(1.0f),
               float maxAngleError = 0.3f, float minVertexDst = 0.0f);

    /// World units from the first vertex to the last.
    float length() const { return totalLength; }
    int NumPoints() const { return static_cast<int>(vertices.size()); }
    const std::vector<glm::vec3>& localPoints() const { return vertices; }
    /// Distance along the path of each vertex.
    const std::vector<float>& cumulativeLengthAtEachVertex() const { return cumulative; }

    glm::vec3 GetPointAtTime(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    glm::vec3 GetPointAtDistance(float d, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    /// Unit direction of travel (along the sampled stretch there).
    glm::vec3 GetDirection(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    glm::vec3 GetDirectionAtDistance(float d, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    /// Unit normal (the path's up, twisted by the normal angles), square to the direction.
    glm::vec3 GetNormal(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    /// Forward along the tangent, up along the normal.
    glm::quat GetRotation(float t, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;
    glm::quat GetRotationAtDistance(float d, EndOfPathInstruction end = EndOfPathInstruction::Loop) const;

    glm::vec3 GetClosestPointOnPath(glm::vec3 worldPoint) const;
    /// Normalised time of the closest point.
    float GetClosestTimeOnPath(glm::vec3 worldPoint) const;
    /// Distance along the path of the closest point.
    float GetClosestDistanceAlongPath(glm::vec3 worldPoint) const;

  private:
    struct Place {
        int index;   // vertex before
        float frac;  // 0..1 toward the next vertex
    };
    Place PlaceAtTime(float t, EndOfPathInstruction end) const;
    glm::vec3 EdgeDirection(int index) const;
    float TimeOfDistance(float d) const { return totalLength > 0.0f ? d / totalLength : 0.0f; }

    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> tangents;
    std::vector<glm::vec3> normals;
    std::vector<float> cumulative;
    std::vector<float> times;
    float totalLength = 0.0f;
};

}  // namespace engine
