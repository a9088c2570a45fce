// Reading one content file as JSON, within the content limits.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/content/json.h"

namespace engine {

/// Reads the file `relative` names under the content root. Throws ContentError (with
/// `relative` as its file) when the path breaks the rule or the file is missing, larger than
/// ContentLimits::maxFileBytes, nested deeper than maxDepth or not JSON.
Json ReadContentJson(std::string_view relative);

/// The same for a file already found; `displayName` is how messages name it.
Json ReadJsonFile(const std::filesystem::path& file, const std::string& displayName);

}  // namespace engine
