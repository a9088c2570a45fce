/*
 * Owns an offscreen framebuffer, multisampled where possible, and a plain one that receives its
 * finished colour. Resize creates both, Bind directs drawing to the first, and Resolve copies its
 * colour into the second, which ReadPixels and BlitToScreen read. Resolve therefore has to run
 * after drawing and before either of them. The GL context must be current for these calls, the
 * destructor included.
 */
#include "platform/gfx/frame_target.h"

#include <algorithm>

#include "platform/gfx/gl.h"

namespace engine::gfx {

FrameTarget::~FrameTarget() {
    Release();
}

void FrameTarget::Release() {
    if (framebuffer != 0) glDeleteFramebuffers(1, &framebuffer);
    if (color != 0) glDeleteRenderbuffers(1, &color);
    if (depth != 0) glDeleteRenderbuffers(1, &depth);
    if (resolved != 0) glDeleteFramebuffers(1, &resolved);
    if (resolvedColor != 0) glDeleteRenderbuffers(1, &resolvedColor);
    // Zeroed names make a second Release do nothing and force the next Resize to build again.
    framebuffer = color = depth = resolved = resolvedColor = 0;
    w = h = 0;
}

void FrameTarget::Resize(int width, int height) {
    if (width == w && height == h && framebuffer != 0) return;
    Release();
    w = width;
    h = height;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A context that lists samples but refuses them at this size gets a plain picture instead.
    if (!Allocate(std::min(4, static_cast<int>(maxSamples)))) Allocate(0);
    glGenRenderbuffers(1, &resolvedColor);
    glBindRenderbuffer(GL_RENDERBUFFER, resolvedColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glGenFramebuffers(1, &resolved);
    glBindFramebuffer(GL_FRAMEBUFFER, resolved);
    // Leaves `resolved` bound, so Bind must come before drawing.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolvedColor);
}

// Uses w and h, so Resize sets them first. On failure it deletes what it made, leaving the fields
// ready for another try.
bool FrameTarget::Allocate(int samples) {
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    // Must use the same sample count as the colour buffer, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    // With 0 samples there is nothing plainer to fall back to, so the status is not checked.
    if (samples == 0 || glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &color);
    glDeleteRenderbuffers(1, &depth);
    framebuffer = color = depth = 0;
    return false;
}

void FrameTarget::Resolve() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
    // A multisampled source cannot be scaled while it is resolved, so both rectangles match and
    // BlitToScreen does the scaling later.
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Bound again so that drawing can go on after a resolve.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void FrameTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, w, h);
}

std::vector<uint8_t> FrameTarget::ReadPixels() const {
    // Four bytes per pixel, with the bottom row first as GL returns it.
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
    // Packs rows without padding, to match the buffer's size.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

void FrameTarget::BlitToScreen(int x, int y, int width, int height) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Linear filtering smooths the picture when the screen area differs in size from w x h.
    glBlitFramebuffer(0, 0, w, h, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine::gfx
