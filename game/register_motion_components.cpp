// Registration of the motion and tracking helpers of the utility library and of the object eruption.
#include "game/feedback/object_erupt.h"
#include "harvo_runtime/approacher.h"
#include "harvo_runtime/auto_facing.h"
#include "harvo_runtime/floating_object.h"
#include "harvo_runtime/last_pos.h"
#include "harvo_runtime/lerp_point.h"
#include "harvo_runtime/vibrator.h"
#include "platform/content/component_registry.h"
#include "platform/ui/method_registry.h"

using engine::ComponentRegistry;
using engine::MethodRegistry;

// Types and their fields come first, then the methods content may name. A type with both, such as
// Vibrator, needs entries in both groups.
void RegisterMotionComponents() {
    // Code sets an Approacher up through its operations; content may only place one.
    ComponentRegistry::Register<Approacher>("Approacher");
    ComponentRegistry::Register<FloatingObject>("FloatingObject")
        .Field("offset", &FloatingObject::offset)
        .Field("duration", &FloatingObject::duration)
        .Field("autoStart", &FloatingObject::autoStart);
    // The underscores of _x, _y and _z are part of the registered names, so content has to write
    // them too.
    ComponentRegistry::Register<Vibrator>("Vibrator")
        .Field("shakeAmount", &Vibrator::shakeAmount)
        .Field("shakeInterval", &Vibrator::shakeInterval)
        .Field("repeatTimes", &Vibrator::repeatTimes)
        .Field("ignoreTimescale", &Vibrator::ignoreTimescale)
        .Field("_x", &Vibrator::_x)
        .Field("_y", &Vibrator::_y)
        .Field("_z", &Vibrator::_z);
    // The string is the name content uses, so it has to keep this exact spelling even if the
    // member is renamed.
    ComponentRegistry::Register<LastPos>("LastPos").Field("treashold", &LastPos::treashold);
    // The field lastPos differs only in case from LastPos, the component type registered just
    // above.
    ComponentRegistry::Register<AutoFacing>("AutoFacing")
        .Field("lastPos", &AutoFacing::lastPos)
        .Field("lerpSpeed", &AutoFacing::lerpSpeed);
    ComponentRegistry::Register<LerpPoint>("LerpPoint")
        .Field("startPos", &LerpPoint::startPos)
        .Field("endPos", &LerpPoint::endPos)
        .Field("lerpValue", &LerpPoint::lerpValue)
        .Field("lerpValue2", &LerpPoint::lerpValue2)
        .Field("updating", &LerpPoint::updating);
    ComponentRegistry::Register<ObjectErupt>("ObjectErupt")
        .Field("objectPool", &ObjectErupt::objectPool)
        .Field("target", &ObjectErupt::target)
        .Field("audioCom", &ObjectErupt::audioCom)
        .Field("spreadRadius", &ObjectErupt::spreadRadius);

    MethodRegistry::Register<FloatingObject>("Move", &FloatingObject::Move);
    MethodRegistry::Register<FloatingObject>("Cancel", &FloatingObject::Cancel);
    // Cancel is registered for FloatingObject as well; the owning type tells the two entries
    // apart.
    MethodRegistry::Register<Vibrator>("Shake", &Vibrator::Shake);
    MethodRegistry::Register<Vibrator>("Cancel", &Vibrator::Cancel);
    // The cast selects the overload that takes no arguments and returns void. Where a name has
    // several overloads, its bare address does not say which one is meant.
    MethodRegistry::Register<ObjectErupt>("Spread",
                                          static_cast<void (ObjectErupt::*)()>(&ObjectErupt::Spread));
    MethodRegistry::Register<ObjectErupt>("Erupt", static_cast<void (ObjectErupt::*)()>(&ObjectErupt::Erupt));
    MethodRegistry::Register<ObjectErupt>("RemoveSpawnGroup", &ObjectErupt::RemoveSpawnGroup);
    // Spawn and RemoveSpawnGroup are passed without a cast; giving either an overload may call for
    // the same selection as Spread and Erupt.
    MethodRegistry::Register<ObjectErupt>("Spawn", &ObjectErupt::Spawn);
}
