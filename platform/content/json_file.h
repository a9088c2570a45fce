// Reading one content file as JSON, within the content limits.
#pragma once

#include <filesystem>
#include <memory>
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

/// ReadContentJson and ReadJsonFile that keep what they parsed: a file read again while its size,
/// modification time and the content limits are unchanged gives the same shared document without
/// reading it anew (every level load reads the same prefabs). Refusals are never kept.
std::shared_ptr<const Json> ReadContentJsonShared(std::string_view relative);
std::shared_ptr<const Json> ReadJsonFileShared(const std::filesystem::path& file,
                                               const std::string& displayName);

/// Forgets every kept document (tests that rewrite files in place within one clock tick).
void ForgetSharedJson();

}  // namespace engine
