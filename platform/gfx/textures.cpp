/*
 * Makes small GL textures on demand and keeps one per name until destruction. Get calls Make only
 * when the name is not in the map, so creation and the warning for an unknown name happen once per
 * name. Making one leaves it bound to the active texture unit, which replaces the caller's
 * binding.
 */
#include "platform/gfx/textures.h"

#include <cstdint>
#include <vector>

#include "platform/base/log.h"
#include "platform/gfx/gl.h"

namespace engine::gfx {

Textures::~Textures() {
    for (auto& [name, id] : made)
        glDeleteTextures(1, &id);
}

unsigned Textures::Get(const std::string& name) {
    // The empty name shares the entry of "white", so the two give the same texture id.
    const std::string key = name.empty() ? "white" : name;
    auto found = made.find(key);
    if (found != made.end()) return found->second;
    const unsigned id = Make(key);
    made.emplace(key, id);
    return id;
}

unsigned Textures::Make(const std::string& name) {
    int size = 1;
    std::vector<uint32_t> pixels{0xffffffffu};
    bool nearest = false;
    if (name == "checker") {
        size = 2;
        // Off-white and ink rather than pure white and black: easier on the eye next to pastels.
        const uint32_t light = 0xfff4f4f4u, dark = 0xff2a2a33u;
        pixels = {dark, light, light, dark};
        nearest = true;
    } else if (name != "white") {
        LogWarning("texture '" + name + "' is not one the game makes; drawing it white");
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Only level 0 exists, so the filter must be one without mipmaps, or the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return id;
}

}  // namespace engine::gfx
