/*
 * Reuses the object's Approacher or adds one, then hands it the target, which must be set.
 */
#include "game/flow/approach_starter.h"

#include "harvo_runtime/approacher.h"
#include "platform/scene/game_object.h"

void ApproachStarter::Begin() {
    auto* approacher = gameObject().GetComponent<Approacher>();
    if (approacher == nullptr) approacher = &gameObject().AddComponent<Approacher>();
    approacher->MoveTo(*target, smoothTime, stopThreshold);
}
