// SoapSlicer: the authoring tool that cuts soap blocks into pieces along a Grid's lines.
//
// StartSlice walks the lines in child order. On each line the slicer moves its own object (and so
// its OverlapBox) onto the line, asks the box what it overlaps, and asks every overlapped object
// that can be sliced to cut itself by the line's plane. The turn ends when every requested cut has
// reported back (or at once when none was requested); 0.2 s later the next line has its turn. Parts
// made by earlier lines are found and cut again by later ones, so a block ends up divided along
// both sets of lines. Each step writes a line to the log. Nothing in a run of the game uses it.
#pragma once

#include "platform/mesh_slicer/sliceable.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

class Grid;
class OverlapBox;

class SoapSlicer : public engine::Behaviour {
  public:
    // ---- Authored ----
    /// The cutting lines.
    engine::Ref<Grid> grid;
    /// The box that finds what a line cuts; on the slicer's own object so that it moves with it.
    engine::Ref<OverlapBox> overlapBox;

    // ---- State ----
    /// The line whose turn it is.
    int planeIdx = 0;
    /// Cuts requested on this line and not yet finished.
    int slicedQueueCount = 0;

    /// A fresh slice id on every read.
    int sliceId() const { return engine::NewSliceId(); }

    /// Cuts along all lines from the first (an authoring command; meant once per walk).
    void StartSlice();
    /// The turn of line planeIdx.
    void TrySlice();
    /// One requested cut has finished.
    void OnSliceEnd(const engine::SliceResult& result);
    /// Moves on to the next line after a pause, or ends the walk after the last.
    void OnTurnEnd();

    /// Pause between one line's end and the next line's turn, seconds.
    static constexpr float kTurnPause = 0.2f;
};
