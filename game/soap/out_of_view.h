// OutOfView: tells when something thrown can no longer be seen before it goes anyway, so that taking
// it away at once changes nothing a player sees.
//
// The views are the rendering camera's and the ones the camera manager switches between (the normal
// and the fever view, wherever they frame now, live or not, and the view halfway between them), so
// that no switch or blend brings back what the camera has lost. A box is out of a view for the next
// `seconds` when the box and its shadow (the box moved along the key light down to `floor`, the
// lowest thing that shows shadows), grown by kMargin, lie wholly outside one of the view's planes
// (near, bottom, top, left, right) and cannot cross it in that time: each is taken to move toward the
// plane at no less than its velocity's part toward it, sped up by gravity's part toward it, and
// never to be helped away by either. Only planes that the view's own travel (forward along the
// track, following the knife) carries away from what lies outside them are used, so the views can
// be taken to stand still. The side planes follow the screen's shape.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/base/bounds.h"
#include "platform/vcam/camera_state.h"

class OutOfView {
  public:
    /// World units the box is grown by on every side: camera shake, the camera rising at the end
    /// of a level, and the edges of the mesh.
    static constexpr float kMargin = 0.5f;

    /// No views yet: nothing is out of them.
    OutOfView(float floor, glm::vec3 light, glm::vec3 gravity);
    /// The views of the current world (see the file comment), `floor` as given.
    static OutOfView Now(float floor);
    /// The views of the current world as Now finds them, worked out once a frame (again when the
    /// cameras are other objects); its own floor is minus infinity: give OutFor the floor.
    static const OutOfView& ThisFrame();
    /// The lowest bottom of the world's static renderers (the ground, the track), below which no
    /// shadow shows (minus infinity when there are none), worked out once per level: again once the renderer
    /// that gave it has gone (a new level, or its template built anew, brings its own ground) or stopped
    /// being static, or another scene is active. With no static renderer at all, every call looks again.
    static float LevelShadowFloor();

    /// Adds a view: its pose and vertical field of view, with `aspect` (width over height).
    void AddView(const engine::CameraState& view, float aspect);
    /// True when `bounds` (world units), moving at `velocity` (units/s), stays out of every view for
    /// the next `seconds` (infinity: for good); false while there is no view at all.
    bool OutFor(const engine::Bounds& bounds, glm::vec3 velocity, float seconds) const {
        return OutFor(bounds, velocity, seconds, floor);
    }
    /// OutFor with shadows caught at `floor` instead of the views' own.
    bool OutFor(const engine::Bounds& bounds, glm::vec3 velocity, float seconds, float floor) const;

  private:
    struct Plane {
        glm::vec3 normal;  // unit, pointing into the view
        float offset;      // points p with dot(normal, p) < offset lie outside
    };
    struct View {
        Plane planes[5];
        int count = 0;
    };
    // Whether a box moving at `velocity`, sped up by `acceleration`, stays outside `plane`.
    static bool StaysOutside(const Plane& plane, const engine::Bounds& box, glm::vec3 velocity,
                             glm::vec3 acceleration, float seconds);

    float floor;
    glm::vec3 light;
    glm::vec3 gravity;
    std::vector<View> views;
};
