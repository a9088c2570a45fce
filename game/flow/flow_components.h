// The level flow's component types as content names them: launcher, level manager and loader, and
// the run's start, finish, failure and score.
#pragma once

/// Registers them with the content loader (RegisterGameComponents calls it, after the layers below).
void RegisterFlowComponents();
