// DollyZoom: ties its virtual camera's field of view to its framing distance so that the width of
// the view at the framed point stays the same while either changes:
//     width = 2 x distance x tan(fieldOfView / 2)      (fieldOfView vertical, in degrees)
// StoreWidth takes the camera's current values as the reference; SetFieldOfView then moves the camera
// and SetDistance changes the lens so that the width holds. Nothing happens when it starts.
//
// The camera is left unchanged by a field of view outside (0, 180) degrees, a distance of 0 or less,
// or a width of 0 or less, which have no sound counterpart.
#pragma once

#include "platform/scene/component.h"

namespace engine {
class VirtualCamera;
}

class DollyZoom : public engine::Behaviour {
  public:
    /// Vertical field of view in degrees.
    float fieldOfView = 0.0f;
    /// Framing distance in world units.
    float distance = 0.0f;
    /// Width of the view at the framing distance, in world units.
    float width = 5.0f;

    /// fieldOfView = input, then ChangeFOV.
    void SetFieldOfView(float input);
    /// distance = input, then ChangeDistance.
    void SetDistance(float input);
    /// Takes the lens field of view and framing distance as they are and works out the width.
    void StoreWidth();

    /// Puts fieldOfView on the lens and moves the camera to the distance that keeps the width.
    void ChangeFOV();
    /// Puts distance on the framing body and opens the lens to the angle that keeps the width.
    void ChangeDistance();

  private:
    engine::VirtualCamera& Camera() const;
};
