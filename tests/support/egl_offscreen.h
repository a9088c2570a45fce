// EglOffscreen: an OpenGL ES 3.0 context with no window and no display server, rendering into a
// framebuffer object, for drawing tests.
//
// The context is the renderer's own offscreen one (Mesa's surfaceless EGL platform, current
// without any surface); the framebuffer is one RGBA8 colour and one depth renderbuffer of the
// size asked for, left bound. Create() returns false with a reason where no such display exists
// (tests skip then). Pixels read back bottom row first (GL's order), 4 bytes each.
#pragma once

#include "platform/gfx/gl.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/gl_context.h"

namespace engine {

class EglOffscreen {
  public:
    EglOffscreen() = default;
    EglOffscreen(const EglOffscreen&) = delete;
    EglOffscreen& operator=(const EglOffscreen&) = delete;
    ~EglOffscreen() { Destroy(); }

    bool Create(int width, int height, std::string* why) {
        context = gfx::OffscreenContext::Create(why);
        if (!context) return false;
        this->width = width;
        this->height = height;
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(2, renderbuffers);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffers[1]);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            return Fail("incomplete FBO", why);
        glViewport(0, 0, width, height);
        return true;
    }

    /// Clears the framebuffer to a colour (0..1).
    void Clear(float r, float g, float b, float a) {
        glClearColor(r, g, b, a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    /// The whole framebuffer, bottom row first, RGBA8.
    std::vector<uint8_t> ReadPixels() const {
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    void Destroy() {
        if (context && framebuffer != 0) {
            glDeleteFramebuffers(1, &framebuffer);
            glDeleteRenderbuffers(2, renderbuffers);
            framebuffer = 0;
        }
        context.reset();
    }

    int width = 0;
    int height = 0;

  private:
    bool Fail(const char* reason, std::string* why) {
        if (why) *why = reason;
        Destroy();
        return false;
    }

    std::unique_ptr<gfx::OffscreenContext> context;
    GLuint framebuffer = 0;
    GLuint renderbuffers[2] = {0, 0};
};

}  // namespace engine
