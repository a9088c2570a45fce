// Outside text inside our own messages: a file name, a command-line value, a JSON key.
//
// A log line or an error line is one line: a newline inside a quoted value would split it (the
// second half could pass for a line of its own), a NUL would cut it. Control characters are written
// as escapes instead (\n, \t, \r, \0, \xNN); every other byte, UTF-8 included, stays as it is.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// `text` with its control characters (below 0x20, and 0x7f) written as escapes; a backslash stays one.
std::string EscapeControlCharacters(std::string_view text);

}  // namespace engine
