// The PNG writer the panel shots use, compiled once for the test program.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
