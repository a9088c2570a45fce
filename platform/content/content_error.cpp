#include "platform/content/content_error.h"

#include <utility>

#include "platform/base/escape.h"

namespace engine {

namespace {
// One line whatever the file's name, the keys or the quoted values hold.
std::string Line(const std::string& file, const std::string& pointer, const std::string& message) {
    std::string line = file;
    if (!pointer.empty()) line += ": " + pointer;
    return EscapeControlCharacters(line + ": " + message);
}
}  // namespace

ContentError::ContentError(std::string file, std::string pointer, std::string message)
    : std::runtime_error(Line(file, pointer, message)),
      fileName(std::move(file)),
      where(std::move(pointer)),
      text(std::move(message)) {}

}  // namespace engine
