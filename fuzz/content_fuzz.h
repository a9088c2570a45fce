// The content fuzz target: one entry point that takes any bytes as a content file and loads them
// as the game would, as a scene, as a prefab and as a build list, then plays a few frames of
// whatever loaded, with a press and a release of the finger.
//
// It works in a scratch copy of the built-in and the test content (made once per process, removed
// at exit), so a fuzzed scene may name their prefabs and the input file may name itself. Each input
// starts from fresh game state, with the settings kept in memory and the log silent. Refused
// content is the expected outcome for most inputs; only a crash, a sanitizer report or a broken
// loader promise (a refused load that leaves objects behind) is a finding.
//
// The libFuzzer build (scripts/fuzz) links it with the fuzzer's own main; the test suite links it
// with replay_main.cpp, which feeds it the regression inputs in fuzz/regressions/.
#pragma once

#include <cstddef>
#include <cstdint>

/// Loads and plays `size` bytes at `data`; always returns 0 (a finding aborts).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
