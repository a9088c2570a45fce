// The JSON document type content is read into, and the small helpers messages need.
//
// Objects keep their keys in file order, so a file with several mistakes reports the first
// one a reader would meet.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

/// What a value is, for "expected ..., got ..." messages: `a string ("fast")`, `the number 1.5`,
/// `an array of 2 items`, `null`.
std::string DescribeJson(const Json& value);

/// One key or index as a JSON pointer step ("~" and "/" escaped).
std::string PointerToken(std::string_view key);
/// The same step appended to `out`, with no string of its own.
void AppendPointerToken(std::string& out, std::string_view key);

/// `text` in double quotes, shortened when long, control characters escaped; for names and paths
/// inside messages.
std::string Quoted(std::string_view text);

}  // namespace engine
