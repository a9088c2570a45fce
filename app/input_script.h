// Input scripts for headless runs: one pointer action per line.
//
//   # comments and blank lines are skipped
//   0.5 down            press at 0.5 s of game time, where the pointer is
//   3.25 up 540 960     release at 3.25 s at pixel (540, 960), origin bottom-left
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/headless_host.h"

/// The longest script read, in bytes: hours of taps take a few hundred kilobytes.
inline constexpr size_t kMaxInputScriptBytes = 4u << 20;

/// Parses a script's text; on a bad line returns nothing and says which line and why in `error`.
std::optional<std::vector<engine::PointerEvent>> ParseInputScript(const std::string& text,
                                                                  std::string& error);

/// Reads and parses a script file. `error` also covers a file that cannot be read, one that is not
/// a regular file (a folder, a pipe or a device, refused before reading) and one past the cap.
std::optional<std::vector<engine::PointerEvent>> LoadInputScript(const std::string& path, std::string& error);
