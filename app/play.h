// sudsy play --headless: runs the game without a window, with a fixed frame, for tests and replays.
#pragma once

#include "app/cli.h"

#include <nlohmann/json.hpp>

/// Runs a headless play; returns the process exit code (0 on success, 1 for content that was refused,
/// 2 for unusable options). The summary goes to `summary` when given, else to standard output.
int RunHeadlessPlay(const PlayOptions& options, nlohmann::ordered_json* summary = nullptr);
