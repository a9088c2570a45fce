// ContentError: why a scene, prefab or build list was refused.
//
// Every refusal names the file (its path inside the content folder), where in it the problem
// sits (a JSON pointer such as /objects/2/components/0/fields/speed, or a line and column for
// text that is not JSON at all) and what was expected there. what() gives the whole line, always
// one line (control characters in names and values written as escapes, \n):
//
//   scenes/level_01.json: /objects/2/components/0/fields/speed: expected a number, got a string ("fast")
//
// Loading catches these itself and logs them; callers see an error string, never an exception.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
  public:
    /// `pointer` may be empty when the problem is the file as a whole.
    ContentError(std::string file, std::string pointer, std::string message);

    const std::string& file() const { return fileName; }
    const std::string& pointer() const { return where; }
    const std::string& message() const { return text; }

  private:
    std::string fileName;
    std::string where;
    std::string text;
};

}  // namespace engine
