/*
 * Runs the game in a GLFW desktop window and, separately, offers a current GL context on a hidden
 * one. Both paths check that the GLFW library opens, start GLFW, then get a window from the same
 * chain of context fallbacks. In the windowed run the callbacks and the loop share one state
 * object: the session, the picture's rectangle and what is held down. Each turn takes events,
 * refits the rectangle, steps the session, copies the picture between the bars and swaps. The
 * context must be current before any GL call, and the session and frame go before the window does.
 */
#include "app/window_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "app/game_frame.h"
#include "app/session.h"
#include "platform/audio/audio_device.h"
#include "platform/base/log.h"
#include "platform/gfx/gl.h"
#include "platform/gfx/png.h"
#include "platform/settings/player_settings.h"

#ifndef __EMSCRIPTEN__
// The window toolkit is opened when a window is first asked for (system_library.h), so headless
// runs never load it nor the display libraries it pulls in.
#include "platform/gfx/system_library.h"
// Yields a function pointer of the type GLFW's own header declares, looked up by name. It has to
// follow the glfw3.h include, or the defines below would rewrite the declarations themselves.
#define SUDSY_GLFW(name) (::engine::gfx::SystemFunction<decltype(&::name), "libglfw.so.3", #name>())
// clang-format off
#define glfwCreateWindow SUDSY_GLFW(glfwCreateWindow)
// A macro is not expanded again inside its own expansion, so the name passed on still means the
// GLFW function. A GLFW call added to this file needs its own line here, or it becomes a direct
// link dependency.
#define glfwDestroyWindow SUDSY_GLFW(glfwDestroyWindow)
#define glfwGetCursorPos SUDSY_GLFW(glfwGetCursorPos)
#define glfwGetFramebufferSize SUDSY_GLFW(glfwGetFramebufferSize)
#define glfwGetTime SUDSY_GLFW(glfwGetTime)
#define glfwGetWindowAttrib SUDSY_GLFW(glfwGetWindowAttrib)
#define glfwGetWindowSize SUDSY_GLFW(glfwGetWindowSize)
#define glfwGetWindowUserPointer SUDSY_GLFW(glfwGetWindowUserPointer)
#define glfwInit SUDSY_GLFW(glfwInit)
#define glfwMakeContextCurrent SUDSY_GLFW(glfwMakeContextCurrent)
#define glfwPollEvents SUDSY_GLFW(glfwPollEvents)
#define glfwSetCursorPosCallback SUDSY_GLFW(glfwSetCursorPosCallback)
#define glfwSetKeyCallback SUDSY_GLFW(glfwSetKeyCallback)
#define glfwSetMouseButtonCallback SUDSY_GLFW(glfwSetMouseButtonCallback)
#define glfwSetWindowIconifyCallback SUDSY_GLFW(glfwSetWindowIconifyCallback)
#define glfwSetWindowShouldClose SUDSY_GLFW(glfwSetWindowShouldClose)
#define glfwSetWindowUserPointer SUDSY_GLFW(glfwSetWindowUserPointer)
#define glfwSwapBuffers SUDSY_GLFW(glfwSwapBuffers)
#define glfwSwapInterval SUDSY_GLFW(glfwSwapInterval)
#define glfwTerminate SUDSY_GLFW(glfwTerminate)
#define glfwWaitEvents SUDSY_GLFW(glfwWaitEvents)
#define glfwWindowHint SUDSY_GLFW(glfwWindowHint)
#define glfwWindowShouldClose SUDSY_GLFW(glfwWindowShouldClose)
// clang-format on
#endif

namespace {

// 432 / 768 is exactly 9:16, so a framebuffer of this shape shows no bars.
constexpr int kStartWidth = 432;
constexpr int kStartHeight = 768;
// SUDSY_WINDOW_SHOT=FILE.png: after this many frames the window writes what it shows and closes
// (how tests see the real window under a virtual display). SUDSY_WINDOW_SIZE=WxH: its first size.
constexpr int kShotAfterFrames = 30;
constexpr float kAspect = 9.0f / 16.0f;
// Longer frames (a dragged window, a breakpoint) count as this much, so the game never leaps.
constexpr double kLongestFrame = 0.1;

// The picture's rectangle in framebuffer pixels, measured from the bottom left as GL does.
struct Viewport {
    int x = 0, y = 0, width = 1, height = 1;
};

// The largest 9:16 rectangle centred in the framebuffer.
Viewport Fit(int framebufferWidth, int framebufferHeight) {
    // A 1000x768 framebuffer gives width 432, height 768 and x = 284; a 432x1000 one is limited by
    // its width and gives 432x768 at y = 116. The lower bound of 1 keeps a zero-sized framebuffer
    // from producing an empty picture.
    Viewport v;
    v.width = std::max(1, std::min(framebufferWidth, static_cast<int>(framebufferHeight * kAspect + 0.5f)));
    v.height = std::max(1, std::min(framebufferHeight, static_cast<int>(v.width / kAspect + 0.5f)));
    v.x = (framebufferWidth - v.width) / 2;
    v.y = (framebufferHeight - v.height) / 2;
    return v;
}

// Reached by the callbacks through the window's user pointer. It does not own the session, which
// has to be set before an event arrives.
struct HostState {
    GameSession* session = nullptr;
    Viewport viewport;
    bool mouseHeld = false;
    bool spaceHeld = false;
};

// Window coordinates (top-left origin, screen units) to the game's pixels (bottom-left, y up).
void FeedCursor(GLFWwindow* window, HostState& state, double x, double y) {
    // Window units and framebuffer pixels differ on scaled displays, hence the two ratios. With a
    // 400x300 window on an 800x600 framebuffer the picture is 338x600 at x = 231, so the cursor at
    // (200, 100) becomes (169, 400). Points over the bars are not clamped and fall outside the
    // picture's range.
    int windowWidth = 1, windowHeight = 1, fbWidth = 1, fbHeight = 1;
    glfwGetWindowSize(window, &windowWidth, &windowHeight);
    glfwGetFramebufferSize(window, &fbWidth, &fbHeight);
    const double sx = static_cast<double>(fbWidth) / std::max(windowWidth, 1);
    const double sy = static_cast<double>(fbHeight) / std::max(windowHeight, 1);
    const double px = x * sx - state.viewport.x;
    const double py = (windowHeight - y) * sy - state.viewport.y;
    state.session->PointerMove(glm::vec2(static_cast<float>(px), static_cast<float>(py)));
}

// Mouse and Space act as one finger, so only a change of the combined state is reported: pressing
// Space while the mouse is held sends nothing, and the finger lifts when the last of the two is
// released. Callers must work out wasDown before they change either flag.
void SetFinger(HostState& state, bool wasDown) {
    const bool down = state.mouseHeld || state.spaceHeld;
    if (down && !wasDown) state.session->PointerDown();
    if (!down && wasDown) state.session->PointerUp();
}

void StartSize(int& width, int& height) {
    width = kStartWidth;
    height = kStartHeight;
    const char* size = std::getenv("SUDSY_WINDOW_SIZE");
    int w = 0, h = 0;
    // Both numbers must parse and be at least 16, otherwise the default size stays whole: 800x10
    // opens at 432x768.
    if (size != nullptr && std::sscanf(size, "%dx%d", &w, &h) == 2 && w >= 16 && h >= 16) {
        width = w;
        height = h;
    }
}

// Needs a successful glfwInit. Returns null when every attempt fails, and leaves making the
// context current to the caller.
GLFWwindow* OpenWindow(bool visible) {
    int width = 0, height = 0;
    StartSize(width, height);
    glfwWindowHint(GLFW_VISIBLE, visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    // SUDSY_GL=core skips OpenGL ES and takes the desktop core context straight away.
    const char* api = std::getenv("SUDSY_GL");
    const bool coreOnly = api != nullptr && std::string(api) == "core";
    GLFWwindow* window = coreOnly ? nullptr : glfwCreateWindow(width, height, "Sudsy", nullptr, nullptr);
    // Hints persist between attempts, so the second try changes only how the ES context is
    // created, from EGL to the platform's native way.
    if (window == nullptr && !coreOnly) {
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_NATIVE_CONTEXT_API);
        window = glfwCreateWindow(width, height, "Sudsy", nullptr, nullptr);
    }
    if (window == nullptr) {
        // No ES here: the same shaders run as GLSL 3.30 on a core context.
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_API);
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_NATIVE_CONTEXT_API);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
        glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
        window = glfwCreateWindow(width, height, "Sudsy", nullptr, nullptr);
    }
    return window;
}

// True when the window toolkit is there to call; else `why` says what the loader found.
bool HaveWindowLibrary(std::string* why) {
#ifdef __EMSCRIPTEN__
    // The glfw names are not redefined in this build, so there is no library to open at run time.
    return true;
#else
    return engine::gfx::OpenSystemLibrary("libglfw.so.3", why) != nullptr;
#endif
}

}  // namespace

// Returns 1 when something cannot start, 2 when the requested screenshot cannot be written, and 0
// otherwise.
int RunWindowHost(const PlayOptions& options) {
    if (std::string why; !HaveWindowLibrary(&why)) {
        std::fprintf(stderr, "sudsy: no window library (%s); run 'sudsy play --headless' instead\n",
                     why.c_str());
        return 1;
    }
    if (!glfwInit()) {
        std::fprintf(stderr,
                     "sudsy: no display to open the game window on; run 'sudsy play --headless' "
                     "(or 'sudsy shot') instead\n");
        return 1;
    }
    GLFWwindow* window = OpenWindow(true);
    if (window == nullptr) {
        std::fprintf(stderr,
                     "sudsy: the display offers neither OpenGL ES 3.0 nor GL 3.3; run 'sudsy play "
                     "--headless' instead\n");
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);
    // Applies to the current context, so it follows the call above; swaps then wait for the
    // display's refresh, which paces the loop.
    glfwSwapInterval(1);
    engine::LogInfo(std::string("window: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)));

    int result = 0;
    {
        // This inner scope ends before glfwDestroyWindow, so the session and the frame are
        // destroyed while their GL context still exists.
        GameSession session;
        HostState state;
        state.session = &session;
        GameFrame frame;
        std::string error;
        if (!frame.Load(&error)) {
            std::fprintf(stderr, "sudsy: the renderer could not start: %s\n", error.c_str());
            result = 1;
        } else {
            int fbWidth = 1, fbHeight = 1;
            glfwGetFramebufferSize(window, &fbWidth, &fbHeight);
            state.viewport = Fit(fbWidth, fbHeight);
            session.SetScreenSize(state.viewport.width, state.viewport.height);
            if (!session.Start(options)) {
                result = 1;
            } else {
                // GLFW takes plain function pointers, so the lambdas below cannot capture and find
                // the state here instead. It must be set before events are polled.
                glfwSetWindowUserPointer(window, &state);
                glfwSetMouseButtonCallback(window, [](GLFWwindow* w, int button, int action, int) {
                    auto& s = *static_cast<HostState*>(glfwGetWindowUserPointer(w));
                    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
                    double x = 0, y = 0;
                    glfwGetCursorPos(w, &x, &y);
                    // The button event carries no position, so the pointer is moved first and the
                    // press or release lands where the cursor is.
                    FeedCursor(w, s, x, y);
                    const bool wasDown = s.mouseHeld || s.spaceHeld;
                    s.mouseHeld = action == GLFW_PRESS;
                    SetFinger(s, wasDown);
                });
                glfwSetCursorPosCallback(window, [](GLFWwindow* w, double x, double y) {
                    FeedCursor(w, *static_cast<HostState*>(glfwGetWindowUserPointer(w)), x, y);
                });
                glfwSetKeyCallback(window, [](GLFWwindow* w, int key, int, int action, int) {
                    auto& s = *static_cast<HostState*>(glfwGetWindowUserPointer(w));
                    if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS)
                        glfwSetWindowShouldClose(w, GLFW_TRUE);
                    if (key == GLFW_KEY_M && action == GLFW_PRESS)
                        engine::PlayerSettings::Toggle(engine::PlayerSetting::Sound);
                    // A repeat is not GLFW_PRESS, so letting it through would clear spaceHeld and
                    // lift the finger while the key is still down.
                    if (key == GLFW_KEY_SPACE && action != GLFW_REPEAT) {
                        const bool wasDown = s.mouseHeld || s.spaceHeld;
                        s.spaceHeld = action == GLFW_PRESS;
                        SetFinger(s, wasDown);
                    }
                });
                // Minimised, the window keeps quiet, and a run pauses until a click or Space.
                glfwSetWindowIconifyCallback(window, [](GLFWwindow* w, int iconified) {
                    static_cast<HostState*>(glfwGetWindowUserPointer(w))->session->SetAway(iconified != 0);
                });
                // Captured by reference, so each draw uses the rectangle the loop fitted last.
                session.SetRenderer([&] { frame.Draw(state.viewport.width, state.viewport.height); });

                const char* shotPath = std::getenv("SUDSY_WINDOW_SHOT");
                int framesShown = 0;
                double previous = glfwGetTime();
                while (!glfwWindowShouldClose(window)) {
                    // Nothing to show while minimised: wait for the window to come back.
                    if (glfwGetWindowAttrib(window, GLFW_ICONIFIED)) {
                        glfwWaitEvents();
                        // Restarting the clock keeps the time spent minimised out of the next
                        // delta.
                        previous = glfwGetTime();
                        continue;
                    }
                    glfwPollEvents();
                    // Read again each turn, after the events, so a resize reaches both the session
                    // and the picture before the step.
                    glfwGetFramebufferSize(window, &fbWidth, &fbHeight);
                    state.viewport = Fit(fbWidth, fbHeight);
                    session.SetScreenSize(state.viewport.width, state.viewport.height);
                    const double now = glfwGetTime();
                    // A two-second stall advances the game by 0.1 s.
                    const double delta = std::min(now - previous, kLongestFrame);
                    previous = now;
                    session.Step(static_cast<float>(delta));
                    // The bars, then the picture between them.
                    glBindFramebuffer(GL_FRAMEBUFFER, 0);
                    glViewport(0, 0, fbWidth, fbHeight);
                    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
                    glClear(GL_COLOR_BUFFER_BIT);
                    frame.target().BlitToScreen(state.viewport.x, state.viewport.y, state.viewport.width,
                                                state.viewport.height);
                    // Frames are counted only when a shot is wanted, and the equality makes it
                    // fire once. The read comes before the swap, since the back buffer's contents
                    // are undefined afterwards.
                    if (shotPath != nullptr && ++framesShown == kShotAfterFrames) {
                        // Four bytes per pixel over the whole framebuffer, bars included: 432x768
                        // takes 1,327,104 bytes.
                        std::vector<uint8_t> pixels(static_cast<size_t>(fbWidth) * fbHeight * 4);
                        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
                        glPixelStorei(GL_PACK_ALIGNMENT, 1);
                        glReadPixels(0, 0, fbWidth, fbHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
                        std::string error;
                        if (!engine::gfx::WritePng(shotPath, fbWidth, fbHeight, pixels, &error)) {
                            std::fprintf(stderr, "sudsy: %s\n", error.c_str());
                            result = 2;
                        }
                        // The window closes whether or not the file was written; the exit code
                        // tells the two apart.
                        glfwSetWindowShouldClose(window, GLFW_TRUE);
                    }
                    glfwSwapBuffers(window);
                }
            }
            engine::CloseAudio();  // the device is not closed by itself at exit
        }
    }
    glfwDestroyWindow(window);
    glfwTerminate();
    return result;
}

// Also runs for a handle that never got its window. glfwTerminate ends GLFW for the whole process,
// so no other GLFW window can outlive this handle.
HiddenWindowContext::~HiddenWindowContext() {
    if (window != nullptr) glfwDestroyWindow(static_cast<GLFWwindow*>(window));
    glfwTerminate();
}

// On failure returns null and, if error is given, fills it with a reason. On success the context
// is current on the calling thread.
std::unique_ptr<HiddenWindowContext> HiddenWindowContext::Create(std::string* error) {
    if (std::string why; !HaveWindowLibrary(&why)) {
        if (error != nullptr) *error = "no window library either (" + why + ")";
        return nullptr;
    }
    if (!glfwInit()) {
        if (error != nullptr) *error = "no display either";
        return nullptr;
    }
    // Made before the window, so that a failed OpenWindow still shuts GLFW down through the
    // destructor. The private constructor rules out std::make_unique.
    std::unique_ptr<HiddenWindowContext> made(new HiddenWindowContext());
    GLFWwindow* window = OpenWindow(false);
    if (window == nullptr) {
        if (error != nullptr) *error = "the display offers no usable GL context";
        return nullptr;
    }
    made->window = window;
    glfwMakeContextCurrent(window);
    return made;
}
