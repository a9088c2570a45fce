// PathSceneTool: base of components that build something from a path and rebuild it when the
// path changes.
//
// While enabled it listens to `pathCreator`'s path updates and, with `autoUpdate`, runs
// PathUpdated for each; it also runs it once when it starts, so content loaded with a path gets
// its result without an edit.
#pragma once

#include "platform/paths/path_creator.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace engine {

class PathSceneTool : public Behaviour {
  public:
    /// The path built from (authored).
    Ref<PathCreator> pathCreator;
    /// Rebuild on every path update (authored).
    bool autoUpdate = true;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    /// Runs PathUpdated now, whatever `autoUpdate` says.
    void TriggerUpdate();

  protected:
    /// Builds the result from the path.
    virtual void PathUpdated() = 0;

  private:
    void Listen();
    void StopListening();

    Ref<PathCreator> listenedTo;
    int listenHandle = 0;
};

}  // namespace engine
