// Writing what was drawn to PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::gfx {

/// Writes RGBA8 pixels given bottom row first (as GL reads them) as a PNG, top row first.
/// False, with `error` set, when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgbaBottomUp,
              std::string* error);

}  // namespace engine::gfx
