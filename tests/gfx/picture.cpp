/*
 * Reads image files into RGB bytes through stb_image, whose implementation is compiled here, and
 * offers tests a coarse colour count and a lookup of xvfb-run.
 */
#include "tests/gfx/picture.h"

#include <cstdlib>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace engine::testing {

Picture LoadPicture(const std::string& path) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
    if (data != nullptr) {
        p.rgb.assign(data, data + static_cast<size_t>(p.width) * p.height * 3);
        stbi_image_free(data);
    }
    return p;
}

int DistinctColours(const Picture& p) {
    std::vector<bool> seen(4096);
    int count = 0;
    for (size_t i = 0; i + 2 < p.rgb.size(); i += 3) {
        // Four high bits per channel form a 12-bit index below 4096: (255, 128, 0) gives 15, 8, 0,
        // hence 3968.
        const int key = (p.rgb[i] >> 4) << 8 | (p.rgb[i + 1] >> 4) << 4 | (p.rgb[i + 2] >> 4);
        if (!seen[key]) {
            seen[key] = true;
            ++count;
        }
    }
    return count;
}

bool HaveXvfb() {
    return std::system("command -v xvfb-run > /dev/null 2>&1") == 0;
}

}  // namespace engine::testing
