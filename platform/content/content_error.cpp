#include "platform/content/content_error.h"

#include <utility>

namespace engine {

namespace {
std::string Line(const std::string& file, const std::string& pointer, const std::string& message) {
    std::string line = file;
    if (!pointer.empty()) line += ": " + pointer;
    return line + ": " + message;
}
}  // namespace

ContentError::ContentError(std::string file, std::string pointer, std::string message)
    : std::runtime_error(Line(file, pointer, message)),
      fileName(std::move(file)),
      where(std::move(pointer)),
      text(std::move(message)) {}

}  // namespace engine
