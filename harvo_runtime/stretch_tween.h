// StretchTween: a value bound to one scene object that turns "stretch X to 0.4" into the right
// ScaleUtil rule for its locked axis.
//
// With lockAxis X, Y or Z, a single-axis request keeps the locked axis and lets the remaining one
// compensate (the plane rule); asking for the locked axis itself, or locking nothing, uses the
// volume rule. The To operations compute from the object's local scale at the call; the By
// operations from orgScale, the scale it had when bound. Unbound, the stretching operations start
// nothing and return an empty descriptor.
#pragma once

#include <glm/vec3.hpp>

#include "harvo_runtime/scale_util.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object.h"
#include "platform/tween/tween_descr.h"

struct StretchTween {
    engine::Ref<engine::GameObject> go;
    glm::vec3 orgScale{0.0f};
    Axis lockAxis = Axis::NONE;

    static StretchTween LockX() { return {{}, glm::vec3(1.0f), Axis::X}; }
    static StretchTween LockY() { return {{}, glm::vec3(1.0f), Axis::Y}; }
    static StretchTween LockZ() { return {{}, glm::vec3(1.0f), Axis::Z}; }

    void Lock(Axis _axis) { lockAxis = _axis; }
    void BindTo(engine::GameObject& _go);
    void Destroy() { go = {}; }

    /// The bound object's local scale (requires a bound object).
    glm::vec3 localScale() const;
    /// Local scale back to orgScale at once (requires a bound object).
    void Reset();
    /// A 0.1 s scale tween back to orgScale (requires a bound object).
    engine::TweenDescr Recover();

    engine::TweenDescr LeanToX(float toScale);
    engine::TweenDescr LeanToY(float toScale);
    engine::TweenDescr LeanToZ(float toScale);
    engine::TweenDescr LeanByX(float toScale);
    engine::TweenDescr LeanByY(float toScale);
    engine::TweenDescr LeanByZ(float toScale);
    engine::TweenDescr LeanTo(float toScale, Axis axis);
    engine::TweenDescr LeanBy(float factor, Axis axis);

    engine::TweenDescr LeanToXY(float toScale) { return LeanTo(toScale, Axis::XY); }
    engine::TweenDescr LeanToYX(float toScale) { return LeanTo(toScale, Axis::YX); }
    engine::TweenDescr LeanToXZ(float toScale) { return LeanTo(toScale, Axis::XZ); }
    engine::TweenDescr LeanToZX(float toScale) { return LeanTo(toScale, Axis::ZX); }
    engine::TweenDescr LeanToYZ(float toScale) { return LeanTo(toScale, Axis::YZ); }
    engine::TweenDescr LeanToZY(float toScale) { return LeanTo(toScale, Axis::ZY); }
    engine::TweenDescr LeanByXY(float factor) { return LeanBy(factor, Axis::XY); }
    engine::TweenDescr LeanByYX(float factor) { return LeanBy(factor, Axis::YX); }
    engine::TweenDescr LeanByXZ(float factor) { return LeanBy(factor, Axis::XZ); }
    engine::TweenDescr LeanByZX(float factor) { return LeanBy(factor, Axis::ZX); }
    engine::TweenDescr LeanByYZ(float factor) { return LeanBy(factor, Axis::YZ); }
    engine::TweenDescr LeanByZY(float factor) { return LeanBy(factor, Axis::ZY); }

    /// The rule a single-axis request on `requested` (X, Y or Z) uses under lockAxis.
    Axis AxisFor(Axis requested) const;
};
