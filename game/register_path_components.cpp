// Registration of the utility library's path, string and shape-line components.
#include "harvo_runtime/line_path.h"
#include "harvo_runtime/object_placer.h"
#include "harvo_runtime/path_follower.h"
#include "harvo_runtime/path_to_spline.h"
#include "harvo_runtime/shape_line.h"
#include "harvo_runtime/string_holder.h"
#include "harvo_runtime/string_renderer.h"
#include "platform/content/component_registry.h"
#include "platform/ui/method_registry.h"

using engine::ComponentRegistry;
using engine::MethodRegistry;

// Registers each component with its fields first, then the commands in the second registry. A new
// command needs its own line in the lower block, since listing a class's fields does not make its
// methods callable by name.
void RegisterPathComponents() {
    ComponentRegistry::Register<LinePath>("LinePath")
        .Field("lineRenderer", &LinePath::lineRenderer)
        .Field("creator", &LinePath::creator);
    // distanceTravelled is registered beside the settings, so content can give it an initial value
    // as it does speed.
    ComponentRegistry::Register<PathFollower>("PathFollower")
        .Field("pathCreator", &PathFollower::pathCreator)
        .Field("speed", &PathFollower::speed)
        .Field("updateRotation", &PathFollower::updateRotation)
        .Field("distanceTravelled", &PathFollower::distanceTravelled)
        .Field("endOfPath", &PathFollower::endOfPath);
    // Both distance and ratio can be authored, and each has its own command below, SetDistance and
    // SetRatio.
    ComponentRegistry::Register<ObjectPlacer>("ObjectPlacer")
        .Field("pathCreator", &ObjectPlacer::pathCreator)
        .Field("updateChild", &ObjectPlacer::updateChild)
        .Field("distance", &ObjectPlacer::distance)
        .Field("ratio", &ObjectPlacer::ratio)
        .Field("positionOffset", &ObjectPlacer::positionOffset)
        .Field("angleOffset", &ObjectPlacer::angleOffset)
        .Field("gap", &ObjectPlacer::gap)
        .Field("count", &ObjectPlacer::count);
    ComponentRegistry::Register<PathToSpline>("PathToSpline")
        .Field("pathCreator", &PathToSpline::pathCreator)
        .Field("autoUpdate", &PathToSpline::autoUpdate);
    ComponentRegistry::Register<StringRenderer>("StringRenderer")
        .Field("lineRenderer", &StringRenderer::lineRenderer)
        .Field("samplePoints", &StringRenderer::samplePoints)
        .Field("sampleCount", &StringRenderer::sampleCount);
    // There is nothing to author on a StringHolder; the line just makes the type known by name.
    ComponentRegistry::Register<StringHolder>("StringHolder");
    ComponentRegistry::Register<ShapeLine>("ShapeLine")
        .Field("line", &ShapeLine::line)
        .Field("pointA", &ShapeLine::pointA)
        .Field("pointB", &ShapeLine::pointB);

    // Argument-free commands designers may run.
    MethodRegistry::Register<LinePath>("Clear", &LinePath::Clear);
    MethodRegistry::Register<LinePath>("UpdatePath", &LinePath::UpdatePath);
    MethodRegistry::Register<LinePath>("MoveAlongPath", &LinePath::MoveAlongPath);
    MethodRegistry::Register<LinePath>("CancelMovement", &LinePath::CancelMovement);
    // Like the others in this block it takes no argument, despite a name that sounds like a
    // setter.
    MethodRegistry::Register<LinePath>("SetVisual", &LinePath::SetVisual);
    MethodRegistry::Register<PathFollower>("Move", &PathFollower::Move);
    MethodRegistry::Register<PathFollower>("Stop", &PathFollower::Stop);
    // The class is part of the registration, so this Reset stays apart from the one registered for
    // Flicker.
    MethodRegistry::Register<PathFollower>("Reset", &PathFollower::Reset);
    // No distance is passed in by the call, so whatever the command uses has to come from the
    // component itself.
    MethodRegistry::Register<ObjectPlacer>("SetDistance", &ObjectPlacer::SetDistance);
    MethodRegistry::Register<ObjectPlacer>("SetRatio", &ObjectPlacer::SetRatio);
    MethodRegistry::Register<ObjectPlacer>("SnapToPath", &ObjectPlacer::SnapToPath);
    MethodRegistry::Register<ObjectPlacer>("UpdateChildren", &ObjectPlacer::UpdateChildren);
    // TriggerUpdate is a member of PathSceneTool, so its address has that class's pointer type.
    // The cast turns it into a PathToSpline member pointer, matching the class being registered.
    // Writing &PathToSpline::TriggerUpdate would not help for an inherited method, because the
    // pointer type would still name the base.
    MethodRegistry::Register<PathToSpline>(
        "TriggerUpdate", static_cast<void (PathToSpline::*)()>(&engine::PathSceneTool::TriggerUpdate));
    MethodRegistry::Register<StringRenderer>("ShowString", &StringRenderer::ShowString);
    MethodRegistry::Register<StringRenderer>("HideString", &StringRenderer::HideString);
    MethodRegistry::Register<StringRenderer>("SetAlpha", &StringRenderer::SetAlpha);
}
