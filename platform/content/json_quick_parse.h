// The quick JSON reader: content files as the tools write them, read in one tight pass.
//
// Content is plain JSON: ASCII strings with few escapes, short numbers, small objects. The full
// parser (nlohmann's) spends most of its time per character on positions and token buffers
// that only its error messages need; this reader skips all of that and builds the same Json.
// It reads a subset: whatever it is not sure of (a \u escape, a byte beyond ASCII in a string, a
// number out of range, a byte order mark, malformed text, nesting past `maxDepth`) makes it give
// up, and the caller hands the text to the full parser, which reads it or says what is wrong.
// What it does read comes out exactly as the full parser would make it: the same number kinds
// (unsigned, signed, float) and values, keys in file order, a repeated key keeping its first
// place and its last value.
#pragma once

#include <optional>
#include <string_view>

#include "platform/content/json.h"

namespace engine {

/// `text` as one JSON document, or nothing when it falls outside the subset described above
/// (arrays and objects nested deeper than `maxDepth` included).
std::optional<Json> QuickParseJson(std::string_view text, int maxDepth);

}  // namespace engine
