// FrameTarget: an off-screen picture the frame is drawn into (colour and depth), read back for
// PNGs or copied onto a window's back buffer with bars around it.
//
// Drawing goes into a multisampled picture (up to 4 samples, smooth edges on thin rings and
// lines); Resolve() settles it into the plain picture that ReadPixels and BlitToScreen use.
//
// Needs a current context for its whole life.
#pragma once

#include <cstdint>
#include <vector>

namespace engine::gfx {

class FrameTarget {
  public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    /// (Re)allocates at `width` × `height` pixels; does nothing when the size is unchanged.
    void Resize(int width, int height);
    int width() const { return w; }
    int height() const { return h; }

    /// Binds it for drawing, with the viewport over the whole picture.
    void Bind() const;
    /// Settles the multisampled drawing into the plain picture; call after drawing a frame.
    void Resolve() const;
    /// RGBA8 pixels of the resolved picture, bottom row first (as GL reads them).
    std::vector<uint8_t> ReadPixels() const;
    /// Copies the picture into the rectangle (x, y, width, height) of the default framebuffer.
    void BlitToScreen(int x, int y, int width, int height) const;

  private:
    void Release();
    /// Makes the picture drawn into with `samples` samples (0: plain); false when refused.
    bool Allocate(int samples);

    unsigned framebuffer = 0;  // multisampled, drawn into
    unsigned color = 0;
    unsigned depth = 0;
    unsigned resolved = 0;  // single-sampled, read from
    unsigned resolvedColor = 0;
    int w = 0;
    int h = 0;
};

}  // namespace engine::gfx
