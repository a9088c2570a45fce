#include "platform/gfx/gl_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "platform/gfx/gl.h"
#include "platform/gfx/system_library.h"

// EGL is opened on first use too (system_library.h): only shots and drawing tests make a context.
#define SUDSY_EGL(name) (::engine::gfx::SystemFunction<decltype(&::name), "libEGL.so.1", #name>())
#define eglBindAPI SUDSY_EGL(eglBindAPI)
#define eglChooseConfig SUDSY_EGL(eglChooseConfig)
#define eglCreateContext SUDSY_EGL(eglCreateContext)
#define eglDestroyContext SUDSY_EGL(eglDestroyContext)
#define eglGetProcAddress SUDSY_EGL(eglGetProcAddress)
#define eglInitialize SUDSY_EGL(eglInitialize)
#define eglMakeCurrent SUDSY_EGL(eglMakeCurrent)
#define eglTerminate SUDSY_EGL(eglTerminate)

namespace engine::gfx {

OffscreenContext::~OffscreenContext() {
    auto dpy = static_cast<EGLDisplay>(display);
    if (dpy == EGL_NO_DISPLAY) return;
    eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context != nullptr) eglDestroyContext(dpy, static_cast<EGLContext>(context));
    eglTerminate(dpy);
}

std::unique_ptr<OffscreenContext> OffscreenContext::Create(std::string* error) {
    auto fail = [error](const std::string& why) -> std::unique_ptr<OffscreenContext> {
        if (error != nullptr) *error = why;
        return nullptr;
    };
    std::string missing;
    if (OpenSystemLibrary("libEGL.so.1", &missing) == nullptr) return fail("no EGL library: " + missing);
    // The surfaceless platform needs the platform-display entry point: plain eglGetDisplay
    // picks a windowing platform and fails without a display.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) return fail("EGL has no eglGetPlatformDisplayEXT");
    EGLDisplay dpy = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (dpy == EGL_NO_DISPLAY) return fail("EGL has no surfaceless display");
    std::unique_ptr<OffscreenContext> made(new OffscreenContext());
    EGLint major = 0, minor = 0;
    if (!eglInitialize(dpy, &major, &minor)) return fail("eglInitialize failed on the surfaceless display");
    made->display = dpy;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail("EGL cannot bind OpenGL ES");
    // Drawing goes into framebuffer objects, so any configuration serves; the surface kind must
    // be asked for, as the default (a window) does not exist here.
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_ES3_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(dpy, configAttribs, &config, 1, &count) || count == 0) config = EGL_NO_CONFIG_KHR;
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext ctx = eglCreateContext(dpy, config, EGL_NO_CONTEXT, contextAttribs);
    if (ctx == EGL_NO_CONTEXT) return fail("EGL cannot create an OpenGL ES 3.0 context");
    made->context = ctx;
    if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx))
        return fail("EGL cannot make a context current without a surface");
    IsEsContext();
    return made;
}

std::string OffscreenContext::rendererName() const {
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name != nullptr ? name : "";
}

}  // namespace engine::gfx
