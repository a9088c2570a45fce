// TweenEngine: the process-wide tweening engine: the per-frame update, and tweens by id.
//
// Every tween has a 32-bit id of its own, handed out once: a tween that has ended never answers to
// its id again, whatever starts later, and −1 never denotes a tween. A tween runs from the moment it
// is created, through its delay, until it completes, is cancelled or its target or owner is destroyed.
//
// The frame loop calls Update once per frame; callbacks run inside it, in creation order. They may
// start and cancel tweens freely (including the one calling back): a tween made during an update
// first moves in the next one. Everything here is for the main thread only.
#pragma once

#include <cstdint>

#include "platform/scene/object.h"
#include "platform/tween/tween_descr.h"

namespace engine {

class TweenEngine {
  public:
    TweenEngine() = delete;

    /// Advances every running tween by its clock's delta in seconds (scaled, unscaled, or the manual
    /// delta time) and runs their callbacks. The frame loop calls it once per frame after Update.
    static void Update(float scaledDelta, float unscaledDelta, int frameCount);
    /// Ends every tween without callbacks and clears the manual delta and the last updated frame
    /// (tests and process shutdown). Ids keep counting, so old handles stay empty.
    static void Reset();

    /// True while the tween with this id runs (also during its delay); false for −1 and ended tweens.
    static bool IsTweening(int32_t id);
    /// Ends the tween without its completion callback (a sequence with all its steps); nothing for
    /// −1 or a tween that has already ended.
    static void Cancel(int32_t id);
    /// The running tween's descriptor, or an empty one.
    static TweenDescr Descr(int32_t id);
    /// How many tweens are running.
    static int RunningCount();

    /// A hidden engine object that lives for the whole process: the target of tweens that animate
    /// something other than a scene object, so that nothing but completion or a cancel ends them.
    static Object* SharedOwner();

    /// The step, in seconds, that manual-time tweens advance by on every update until it is changed.
    static void SetManualDeltaTime(float seconds);
    static float ManualDeltaTime();
    /// The frameCount passed to the most recent Update (−1 before the first): tells whether the
    /// tweens have already been updated in the current frame.
    static int LastUpdatedFrame();
};

}  // namespace engine
