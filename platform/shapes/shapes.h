// Vector shapes: the data model of the shapes the vector-shape renderer draws.
//
// Each shape is a Behaviour holding its sizes and an RGBA colour (0..1); drawing is the renderer's
// business. Lengths are in world units. A disc keeps its arc angles in radians; the Deg helpers read
// and write them in degrees.
#pragma once

#include <cstdint>
#include <numbers>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/component.h"

namespace engine {

/// Base of every vector shape: the colour it is drawn in.
class Shape : public Behaviour {
  public:
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
};

/// How a disc is drawn: filled, as a band of `thickness` at `radius`, or as an open stroke along the arc.
enum class DiscType : uint8_t { Pie, Ring, Arc };

/// A disc, ring or arc in the object's local XY plane.
class Disc : public Shape {
  public:
    static constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
    static constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

    DiscType type = DiscType::Ring;
    float radius = 1.0f;
    /// Width of the band (ring, arc).
    float thickness = 0.5f;
    /// Shift of the dash pattern along the band, in dash periods.
    float dashOffset = 0.0f;
    /// The arc, radians; 0 to 2π is a full circle.
    float angRadiansStart = 0.0f;
    float angRadiansEnd = 2.0f * std::numbers::pi_v<float>;

    float AngDegreesStart() const { return angRadiansStart * kRadToDeg; }
    float AngDegreesEnd() const { return angRadiansEnd * kRadToDeg; }
    void SetAngDegreesStart(float degrees) { angRadiansStart = degrees * kDegToRad; }
    void SetAngDegreesEnd(float degrees) { angRadiansEnd = degrees * kDegToRad; }
};

/// A straight stroke between two local points.
class Line : public Shape {
  public:
    glm::vec3 start{0.0f};
    glm::vec3 end{0.0f, 0.0f, 1.0f};
    float thickness = 0.1f;
};

/// A rectangle in the local XY plane, centred on the object; thickness 0 draws it filled.
class Rectangle : public Shape {
  public:
    float width = 1.0f;
    float height = 1.0f;
    float cornerRadius = 0.0f;
    float thickness = 0.0f;
    /// The fill's gradient, from its start colour to its end colour.
    glm::vec4 fillColorStart{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 fillColorEnd{1.0f, 1.0f, 1.0f, 1.0f};
};

class Sphere : public Shape {
  public:
    float radius = 0.5f;
};

/// A torus about the local z axis: `radius` to the middle of the tube, `thickness` across the tube.
class Torus : public Shape {
  public:
    float radius = 1.0f;
    float thickness = 0.25f;
};

/// A cone along local +z: base radius and length from the base to the tip.
class Cone : public Shape {
  public:
    float radius = 0.5f;
    float length = 1.0f;
};

}  // namespace engine
