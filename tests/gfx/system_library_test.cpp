// The drawing libraries are opened on first use: what the helper does with a missing library or
// function, and that a headless run of the real executable loads none of them.
#include "platform/gfx/system_library.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using engine::gfx::OpenSystemLibrary;
using engine::gfx::RequireSystemFunction;

TEST(SystemLibraryTest, ALibraryIsOpenedOnceAndAMissingOneSaysWhy) {
    std::string error;
    void* first = OpenSystemLibrary("libEGL.so.1", &error);
    ASSERT_NE(first, nullptr) << error;
    EXPECT_EQ(OpenSystemLibrary("libEGL.so.1", nullptr), first);

    EXPECT_EQ(OpenSystemLibrary("libsudsy-none.so.9", &error), nullptr);
    EXPECT_NE(error.find("libsudsy-none.so.9"), std::string::npos) << error;
    // Asked again, the same answer without another attempt.
    std::string again;
    EXPECT_EQ(OpenSystemLibrary("libsudsy-none.so.9", &again), nullptr);
    EXPECT_EQ(again, error);
}

TEST(SystemLibraryTest, AFunctionIsFoundAndAMissingOneEndsTheProcessWithItsName) {
    EXPECT_NE(RequireSystemFunction("libEGL.so.1", "eglGetProcAddress"), nullptr);
    EXPECT_DEATH(RequireSystemFunction("libEGL.so.1", "eglNoSuchCall"), "libEGL.so.1 has no eglNoSuchCall");
    EXPECT_DEATH(RequireSystemFunction("libsudsy-none.so.9", "f"), "no libsudsy-none.so.9");
}

// The dynamic loader's own account of every object it loads (LD_DEBUG=files) during a short
// headless run: the game's library list must not reach the window or GL stack.
TEST(SystemLibraryTest, AHeadlessRunLoadsNoGraphicsOrWindowLibrary) {
    const std::string command = "cd '" SUDSY_SOURCE_DIR "' && LD_DEBUG=files '" SUDSY_EXECUTABLE
                                "' play --headless --level 1 --seconds 0.1 2>&1 >/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    ASSERT_NE(pipe, nullptr);
    std::string log;
    std::array<char, 4096> chunk{};
    while (fgets(chunk.data(), chunk.size(), pipe.get()) != nullptr)
        log += chunk.data();
    ASSERT_NE(log.find("libc.so"), std::string::npos) << "the loader wrote no account:\n" << log;
    for (const char* library : {"libGLESv2", "libEGL", "libglfw", "libX11", "libGLdispatch"})
        EXPECT_EQ(log.find(library), std::string::npos) << library << " was loaded:\n" << log;
}

}  // namespace
