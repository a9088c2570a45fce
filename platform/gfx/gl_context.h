// OffscreenContext: a GL ES 3.0 context with no window and no display, for shots, tests and
// benchmarks. It uses EGL's surfaceless platform, so it runs on machines without X; drawing goes
// into a FrameTarget (frame_target.h), never to a screen.
//
// Only one may exist at a time; it is current on the creating thread from Create() until it dies.
#pragma once

#include <memory>
#include <string>

namespace engine::gfx {

class OffscreenContext {
  public:
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    /// Makes a current context, or nothing with `error` saying why (no EGL, no surfaceless platform).
    static std::unique_ptr<OffscreenContext> Create(std::string* error);

    /// The GL_RENDERER string, for logs.
    std::string rendererName() const;

  private:
    OffscreenContext() = default;
    void* display = nullptr;
    void* context = nullptr;
};

}  // namespace engine::gfx
