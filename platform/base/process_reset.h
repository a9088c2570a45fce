// The process reset: puts what the whole process keeps between runs back as a fresh process has it.
//
// Some state outlives every World: the event bus, the running tweens, the scene manager's build
// list and listeners, the analytics reports, the sound device's record, the physics settings,
// the asset library, the screen size, the game's run totals. Each subsystem that keeps such state
// registers one function that forgets it, from its own source file:
//
//   const bool kResetsTweens = engine::AddProcessReset("tweens", [] { TweenEngine::Reset(); });
//
// so a program that links the subsystem also resets it. Every host calls ResetProcess() before it
// starts a run, and so does the test fixture, so one process can play run after run (tests, soaks,
// several levels of benches) each as if it were the first. What a host configures for itself (the
// content folder, where settings are kept, the sound output it opens, the haptics hook) is not
// state of a run and is left alone: a host sets it around the reset.
#pragma once

#include <string>
#include <vector>

namespace engine {

/// Registers `reset` under `name` (one short word per subsystem); returns true, to initialise a
/// namespace-scope constant with. Registering a name again replaces its function.
bool AddProcessReset(const char* name, void (*reset)());

/// Runs every registered reset, in order of name (the same order in every build). Call it between
/// worlds: before a host makes its World, or after the last one has gone.
void ResetProcess();

/// The registered names, in the order ResetProcess runs them.
std::vector<std::string> ProcessResetNames();

}  // namespace engine
