// Sliceable: an object the mesh slicer may cut in two by a plane.
//
// A cut needs a MeshFilter with a mesh on the same object. It replaces the object by two copies of
// it (same parent, pose, components and settings), one holding each part of the mesh (CutMesh) with
// its box collider, if it has one, fitted around that part; the original is destroyed at the end
// of the frame. Each object is cut at most once per slice id, and an object already cut takes no
// further cuts (its parts do). The completion runs before Slice returns, once per request, whether
// or not anything was cut, so whoever counts completions never waits on a refused request.
#pragma once

#include <functional>
#include <vector>

#include "platform/base/plane.h"
#include "platform/scene/component.h"

namespace engine {

class GameObject;

/// What a slice request reports when it is done.
struct SliceResult {
    /// True when the plane went through the object and two parts replaced it.
    bool sliced = false;
    /// The part on the plane's positive side (where its normal points); null when not sliced.
    GameObject* positive = nullptr;
    /// The part on the other side; null when not sliced.
    GameObject* negative = nullptr;
};

/// Where slice ids come from: every call gives a new one (1, 2, 3, ... for the whole process).
int NewSliceId();

class Sliceable : public Behaviour {
  public:
    /// Slice ids this object, or the object it was cut from, has been cut by.
    std::vector<int> slicedBy;

    /// Cuts this object by `worldPlane` (world space) under `sliceId`, then calls `onComplete`.
    void Slice(const Plane& worldPlane, int sliceId,
               const std::function<void(const SliceResult&)>& onComplete);

    /// True once this object has been replaced by its parts.
    bool replaced() const { return isReplaced; }

  private:
    SliceResult Cut(const Plane& worldPlane, int sliceId);

    bool isReplaced = false;
};

}  // namespace engine
