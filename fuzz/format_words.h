// The words of the content format: its keys, the registered component types and their fields,
// and a few names and paths the built-in content uses. The fuzzer's dictionary (content.dict) is
// made of them, and the structure-aware mutations write them.
#pragma once

#include <string>
#include <vector>

/// Every word, sorted; registers the built-in component types first.
std::vector<std::string> FormatWords();
