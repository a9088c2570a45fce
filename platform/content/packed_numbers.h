// Packed numbers: long lists of numbers (a mesh's vertices, its triangles) written as one base64
// string instead of a JSON array, so content reads them in a single pass with nothing allocated per
// number. The bytes are little-endian: 32-bit IEEE floats, or 16-bit unsigned integers.
//
//   std::optional<std::vector<float>> xyz = UnpackFloats("AACAPwAAAEA=");   // {1, 2}
//
// The base64 is the standard alphabet with its padding; anything else (other characters, a
// length that is not a whole number of values, a float that is not finite) gives nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The bytes `text` encodes (standard base64, padded to a multiple of 4), or nothing.
std::optional<std::string> DecodeBase64(std::string_view text);

/// The standard padded base64 of `bytes` (tools and tests writing packed numbers).
std::string EncodeBase64(std::string_view bytes);

/// Finite 32-bit floats, 4 bytes each, from their base64; nothing when not exactly that.
std::optional<std::vector<float>> UnpackFloats(std::string_view text);

/// 16-bit unsigned integers, 2 bytes each, from their base64; nothing when not exactly that.
std::optional<std::vector<uint16_t>> UnpackUint16(std::string_view text);

}  // namespace engine
