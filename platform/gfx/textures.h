// Textures: the GL textures behind the texture names materials give.
//
// The game's pictures are made here rather than read from files: "checker" (black and white
// squares, two per texture repeat, for the finish line) and "white" (what an empty name
// draws with). Any other name draws white too, once logged.
#pragma once

#include <string>
#include <unordered_map>

namespace engine::gfx {

class Textures {
  public:
    Textures() = default;
    ~Textures();
    Textures(const Textures&) = delete;
    Textures& operator=(const Textures&) = delete;

    /// The texture for `name`, made on first use.
    unsigned Get(const std::string& name);

  private:
    unsigned Make(const std::string& name);

    std::unordered_map<std::string, unsigned> made;
};

}  // namespace engine::gfx
