/*
 * Solves the width equation for whichever of angle and distance was not given, and writes both to
 * the VirtualCamera on the same object. StoreWidth sets the width that ChangeFOV and
 * ChangeDistance then hold; each of those also updates the other field to match the camera.
 */
#include "game/feedback/dolly_zoom.h"

#include <cmath>

#include "platform/base/errors.h"
#include "platform/scene/game_object.h"
#include "platform/vcam/virtual_camera.h"

namespace {

// Degrees to half-angle radians, and radians to degrees.
constexpr float kHalfDegToRad = 0.008726646f;
// This is radians per degree, so ChangeDistance divides by it to get degrees.
constexpr float kRadToDeg = 0.017453292f;

bool ValidAngle(float degrees) {
    return degrees > 0.0f && degrees < 180.0f;
}

}  // namespace

void DollyZoom::SetFieldOfView(float input) {
    fieldOfView = input;
    ChangeFOV();
}

void DollyZoom::SetDistance(float input) {
    distance = input;
    ChangeDistance();
}

void DollyZoom::StoreWidth() {
    engine::VirtualCamera& cam = Camera();
    fieldOfView = cam.lens.fieldOfView;
    distance = cam.body.cameraDistance;
    width = distance * 2.0f * std::tan(fieldOfView * kHalfDegToRad);
}

void DollyZoom::ChangeFOV() {
    // The negated comparison also turns away a NaN width.
    if (!ValidAngle(fieldOfView) || !(width > 0.0f)) return;
    engine::VirtualCamera& cam = Camera();
    engine::Lens lens = cam.lens;
    lens.fieldOfView = fieldOfView;
    cam.lens = lens;
    // A width of 5 at 60 degrees gives 5 / (2 x 0.577) = 4.33.
    distance = width / (2.0f * std::tan(cam.lens.fieldOfView * kHalfDegToRad));
    cam.body.cameraDistance = distance;
}

void DollyZoom::ChangeDistance() {
    if (!(distance > 0.0f) || !(width > 0.0f)) return;
    engine::VirtualCamera& cam = Camera();
    cam.body.cameraDistance = distance;
    // A width of 5 at distance 5 gives 2 x atan(0.5) = 0.927 radians, or 53.1 degrees.
    fieldOfView = 2.0f * std::atan(0.5f * width / distance) / kRadToDeg;
    engine::Lens lens = cam.lens;
    lens.fieldOfView = fieldOfView;
    cam.lens = lens;
}

engine::VirtualCamera& DollyZoom::Camera() const {
    auto* cam = gameObject().GetComponent<engine::VirtualCamera>();
    if (cam == nullptr)
        throw engine::NullReferenceError(DebugName() +
                                         ": DollyZoom needs a VirtualCamera on its own object; add one");
    return *cam;
}
