#include "platform/gfx/png.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine::gfx {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgbaBottomUp,
              std::string* error) {
    stbi_flip_vertically_on_write(1);
    // The picture is opaque; alpha left by blending would show as holes in viewers.
    std::vector<uint8_t> opaque = rgbaBottomUp;
    for (size_t i = 3; i < opaque.size(); i += 4)
        opaque[i] = 255;
    if (stbi_write_png(path.c_str(), width, height, 4, opaque.data(), width * 4) == 0) {
        if (error != nullptr) *error = path + ": cannot be written; check the folder exists";
        return false;
    }
    return true;
}

}  // namespace engine::gfx
