/*
 * Drives the cutting walk as a chain of callbacks instead of a loop. TrySlice handles the line at
 * planeIdx, OnSliceEnd counts down slicedQueueCount as cuts report back, and OnTurnEnd steps the
 * index and schedules TrySlice again.
 */
#include "game/soap/soap_slicer.h"

#include <string>
#include <vector>

#include "core/tween_ext.h"
#include "game/soap/grid.h"
#include "harvo_runtime/overlap_box.h"
#include "platform/base/log.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

void SoapSlicer::StartSlice() {
    planeIdx = 0;
    TrySlice();
}

void SoapSlicer::TrySlice() {
    engine::LogInfo("TrySlice " + std::to_string(planeIdx));
    // A grid with fewer lines than the walk expects (edited during a walk) ends the walk.
    if (planeIdx >= grid->childCount()) return;
    const engine::Plane plane = grid->GetPlane(planeIdx);
    const engine::Transform* line = grid->GetLineTF(planeIdx);
    // The move comes before Overlap because the box sits on this object and would otherwise test
    // the previous line's place.
    transform().SetPosition(line->position());
    transform().SetRotation(line->rotation());

    overlapBox->Overlap();
    if (!overlapBox->hasOverlaped()) {
        engine::LogInfo("Skip slice " + std::to_string(planeIdx));
        OnTurnEnd();
        return;
    }
    std::vector<engine::Sliceable*> targets;
    for (int i = 0; i < overlapBox->overlapCount; ++i)
        if (engine::Collider* hit = overlapBox->hitResult[static_cast<size_t>(i)])
            if (auto* target = hit->gameObject().GetComponent<engine::Sliceable>()) targets.push_back(target);
    // Set to the full number before the first Slice call, so that a cut reporting back early
    // cannot bring the count to zero while others are still to be requested.
    slicedQueueCount = static_cast<int>(targets.size());
    if (slicedQueueCount == 0) {
        OnTurnEnd();
        return;
    }
    engine::LogInfo("Start slice " + std::to_string(planeIdx) + ", sliced Count " +
                    std::to_string(slicedQueueCount));
    for (engine::Sliceable* target : targets)
        target->Slice(plane, sliceId(), TweenExt::Bound(this, &SoapSlicer::OnSliceEnd));
}

void SoapSlicer::OnSliceEnd(const engine::SliceResult&) {
    slicedQueueCount -= 1;
    if (slicedQueueCount <= 0) OnTurnEnd();
}

void SoapSlicer::OnTurnEnd() {
    engine::LogInfo("OnTurnEnd " + std::to_string(planeIdx));
    planeIdx += 1;
    // With four lines, index 3 steps to 4 and no timer starts.
    if (planeIdx < grid->childCount()) TweenExt::After(this, kTurnPause, &SoapSlicer::TrySlice);
}
