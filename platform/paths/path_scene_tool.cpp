#include "platform/paths/path_scene_tool.h"

namespace engine {

void PathSceneTool::OnEnable() {
    Listen();
}

void PathSceneTool::Start() {
    if (autoUpdate) TriggerUpdate();
}

void PathSceneTool::OnDisable() {
    StopListening();
}

void PathSceneTool::TriggerUpdate() {
    PathUpdated();
    // PathUpdated may have picked a path of its own; follow that one from now on.
    if (isActiveAndEnabled()) Listen();
}

void PathSceneTool::Listen() {
    if (listenedTo == pathCreator && (listenHandle != 0 || !pathCreator)) return;
    StopListening();
    if (!pathCreator) return;
    listenedTo = pathCreator;
    listenHandle = pathCreator->AddPathUpdatedListener([this] {
        if (autoUpdate) PathUpdated();
    });
}

void PathSceneTool::StopListening() {
    if (PathCreator* creator = listenedTo.Get()) creator->RemovePathUpdatedListener(listenHandle);
    listenedTo = nullptr;
    listenHandle = 0;
}

}  // namespace engine
