// The game in a browser: the page's main loop runs one GameSession step per animation frame,
// and GameFrame draws it into a picture that is then copied onto the WebGL 2 canvas.
//
// The page (web/index.html) provides the canvas (#canvas) and a few hooks on Module: onGameReady
// once the first level is on screen, and showError when the game cannot start. Touches and
// mouse buttons come in through emscripten's html5 callbacks (TouchInput), the trace of game
// events goes to the console as JSON lines (one per console.log), settings live in the
// browser's local storage, haptic pulses go to the vibration API where there is one, and sound
// goes to OpenAL (Web Audio), which the browser holds until the first touch lifts. When the
// page's config names a collector, the game's two reports go there in batches (BeaconBatch).
// A hidden page, or one held sideways, pauses a run (GamePause).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "app/game_frame.h"
#include "app/run_recorder.h"
#include "app/session.h"
#include "app/web/touch_input.h"
#include "platform/analytics/analytics.h"
#include "platform/analytics/beacon_batch.h"
#include "platform/audio/audio_device.h"
#include "platform/base/log.h"
#include "platform/camera/screen.h"
#include "platform/content/content_root.h"
#include "platform/content/scene_manager.h"
#include "platform/gfx/gl.h"
#include "platform/haptics/haptics.h"
#include "platform/prefs/prefs.h"

namespace {

constexpr const char* kCanvas = "#canvas";
// The page's and the manifest's background: what the canvas shows until a picture is drawn.
constexpr float kBackground[4] = {0.953f, 0.863f, 0.910f, 1.0f};
// Phones report up to 3 or 4 device pixels per CSS pixel; past 2 the extra fill costs more
// frame time than it shows.
constexpr double kMaxPixelRatio = 2.0;
// Frames longer than this (a tab in the background, a debugger stop) count as this long.
constexpr double kLongestFrameSeconds = 0.25;

// ---- The page's services, each wrapped so that a browser without it simply goes without ----

// clang-format off
EM_JS(char*, ReadLocalStorage, (const char* key), {
    try {
        var text = window.localStorage.getItem(UTF8ToString(key));
        if (text === null) return 0;
        var size = lengthBytesUTF8(text) + 1;
        var copy = _malloc(size);
        stringToUTF8(text, copy, size);
        return copy;
    } catch (e) {
        return 0;  // storage switched off or denied: nothing stored
    }
});

EM_JS(int, WriteLocalStorage, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;  // a private window or a full store
    }
});

EM_JS(void, Vibrate, (int milliseconds), {
    try {
        if (navigator.vibrate) navigator.vibrate(milliseconds);
    } catch (e) {
    }
});

EM_JS(void, NotifyReady, (), {
    if (Module.onGameReady) Module.onGameReady();
});

EM_JS(void, NotifyError, (const char* text), {
    if (Module.showError) Module.showError(UTF8ToString(text));
});

// Where the canvas's top-left corner is in the page's viewport, in CSS pixels.
EM_JS(void, CanvasOrigin, (double* x, double* y), {
    var box = Module.canvas.getBoundingClientRect();
    HEAPF64[x >> 3] = box.left;
    HEAPF64[y >> 3] = box.top;
});

// How far the phone covers each edge of the canvas (a notch, the home bar), in CSS pixels: the
// page's safe-area insets (its #safe-area probe is padded by them) less the canvas's distance
// from that edge of the viewport.
EM_JS(void, CanvasInsets, (double* out), {
    var probe = document.getElementById('safe-area');
    if (!probe) return;
    var style = getComputedStyle(probe);
    var box = Module.canvas.getBoundingClientRect();
    var inset = [
        parseFloat(style.paddingLeft) - box.left,
        parseFloat(style.paddingTop) - box.top,
        parseFloat(style.paddingRight) - (window.innerWidth - box.right),
        parseFloat(style.paddingBottom) - (window.innerHeight - box.bottom)
    ];
    for (var i = 0; i < 4; ++i) HEAPF64[(out >> 3) + i] = Math.max(0, inset[i] || 0);
});

// The collector the page's config names for the game's reports, or null for none (then nothing
// is ever sent). Only an http or https address is taken.
EM_JS(char*, AnalyticsEndpoint, (), {
    try {
        var config = document.getElementById('sudsy-config');
        var named = config ? JSON.parse(config.textContent).analyticsEndpoint : '';
        if (!named) return 0;
        var address = new URL(named, location.href);
        if (address.protocol !== 'https:' && address.protocol !== 'http:') {
            console.warn('analytics: the endpoint must be an http or https address; nothing is sent');
            return 0;
        }
        var size = lengthBytesUTF8(address.href) + 1;
        var copy = _malloc(size);
        stringToUTF8(address.href, copy, size);
        return copy;
    } catch (e) {
        console.warn('analytics: the page config cannot be read (' + e + '); nothing is sent');
        return 0;
    }
});

// Hands a batch of reports to the browser, which sends it even as the page closes. Offline the
// batch is dropped: it is never kept for later.
EM_JS(void, SendBeacon, (const char* endpoint, const char* batch), {
    if (navigator.onLine === false || !navigator.sendBeacon) return;
    try {
        navigator.sendBeacon(UTF8ToString(endpoint), UTF8ToString(batch));
    } catch (e) {
    }
});

EM_JS(void, UnlockAudio, (), {
    if (Module.unlockAudio) Module.unlockAudio();
});
// clang-format on

engine::PrefsStorage LocalStorage() {
    constexpr const char* kKey = "sudsy.prefs";
    return {"the browser's local storage",
            [] {
                std::optional<std::string> text;
                if (char* stored = ReadLocalStorage(kKey)) {
                    text = stored;
                    std::free(stored);
                }
                return text;
            },
            [](const std::string& text) { return WriteLocalStorage(kKey, text.c_str()) != 0; }};
}

// ---- The game ----

struct WebGame {
    GameSession session;
    GameFrame frame;
    // Made once the session is prepared (preparing forgets every observer), before the first scene.
    std::optional<RunRecorder> recorder;
    TouchInput touch;
    glm::ivec2 buffer{0, 0};
    double lastFrame = -1.0;
    std::string analyticsEndpoint;  // empty: the reports go nowhere
    engine::BeaconBatch reports;
    bool hidden = false;    // the page is not on screen
    bool sideways = false;  // the page asks the player to turn the phone upright
    bool levelLoaded = false;
    bool ready = false;
};

WebGame* game = nullptr;

// Matches the drawing buffer to the canvas's laid-out size (and the pixel ratio).
void FitCanvas() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = std::min(emscripten_get_device_pixel_ratio(), kMaxPixelRatio);
    const glm::ivec2 size(std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
                          std::max(1, static_cast<int>(std::lround(cssHeight * ratio))));
    game->touch.SetCanvas({cssWidth, cssHeight}, size);
    double insets[4] = {0.0, 0.0, 0.0, 0.0};  // left, top, right, bottom
    CanvasInsets(insets);
    const auto pixels = [&](double css) { return static_cast<float>(css * ratio); };
    engine::Screen::SetInsets({pixels(insets[0]), pixels(insets[1]), pixels(insets[2]), pixels(insets[3])});
    if (size == game->buffer) return;
    game->buffer = size;
    emscripten_set_canvas_element_size(kCanvas, size.x, size.y);
    game->session.SetScreenSize(size.x, size.y);
}

// The picture fills the canvas: the page's layout already gives the canvas its portrait shape,
// and the game fits its camera and UI to whatever shape the phone's screen has.
void Present() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, game->buffer.x, game->buffer.y);
    glClearColor(kBackground[0], kBackground[1], kBackground[2], kBackground[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    game->frame.target().BlitToScreen(0, 0, game->buffer.x, game->buffer.y);
}

// Sends the reports that are due (all of them when the page is going away).
void SendReports(bool all) {
    if (game->analyticsEndpoint.empty()) return;
    const double now = all ? std::numeric_limits<double>::infinity() : emscripten_get_now() / 1000.0;
    const std::string batch = game->reports.TakeDue(now);
    if (!batch.empty()) SendBeacon(game->analyticsEndpoint.c_str(), batch.c_str());
}

void Frame() {
    const double now = emscripten_get_now() / 1000.0;
    const double delta = game->lastFrame < 0 ? 1.0 / 60.0 : now - game->lastFrame;
    game->lastFrame = now;
    FitCanvas();
    game->session.Step(static_cast<float>(std::clamp(delta, 0.0, kLongestFrameSeconds)));
    Present();
    std::fflush(stdout);
    SendReports(false);
    // Ready once a level has been stepped and drawn: a touch now starts the run.
    if (game->levelLoaded && !game->ready) {
        game->ready = true;
        NotifyReady();
    }
}

glm::vec2 CssPoint(const EmscriptenTouchPoint& t) {
    return {static_cast<float>(t.targetX), static_cast<float>(t.targetY)};
}

// Returning true keeps the browser from scrolling, zooming and sending emulated mouse events.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void*) {
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        if (!t.isChanged) continue;
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                game->touch.TouchStart(t.identifier, CssPoint(t));
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                game->touch.TouchMove(t.identifier, CssPoint(t));
                break;
            default:  // end and cancel
                game->touch.TouchEnd(t.identifier, CssPoint(t));
                break;
        }
    }
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void*) {
    // Relative to the canvas also for the window's events, so a release outside it still counts.
    // From the viewport position: this emscripten leaves the event's own canvas position at zero.
    double left = 0.0, top = 0.0;
    CanvasOrigin(&left, &top);
    const glm::vec2 point(static_cast<float>(event->clientX - left),
                          static_cast<float>(event->clientY - top));
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (event->button == 0) game->touch.MouseDown(point);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (event->button == 0) game->touch.MouseUp(point);
            return EM_FALSE;
        default:
            game->touch.MouseMove(point);
            return EM_FALSE;
    }
}

bool CreateContext() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // The canvas only receives the finished picture (drawn with its own depth and smoothing), and
    // a copy into a multisampled canvas is refused, so the canvas has neither.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) return false;
    return emscripten_webgl_make_context_current(context) == EMSCRIPTEN_RESULT_SUCCESS;
}

void RegisterInput() {
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_FALSE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_FALSE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnMouse);
    // A hidden page (the phone's home button, another tab): the sound holds and a run pauses
    // until a tap; the browser stops the frames meanwhile.
    emscripten_set_visibilitychange_callback(
        nullptr, EM_FALSE, [](int, const EmscriptenVisibilityChangeEvent* event, void*) -> EM_BOOL {
            game->hidden = event->hidden;
            game->session.SetAway(game->hidden || game->sideways);
            if (game->hidden) SendReports(true);  // the page may not come back
            return EM_FALSE;
        });
    game->touch.SetSink({[](glm::vec2 screen) { game->session.PointerMove(screen); },
                         [] { game->session.PointerDown(); }, [] { game->session.PointerUp(); }});
    // Inside the event handler of the first release, where browsers allow sound to start.
    game->touch.SetFirstGestureHook([] {
        UnlockAudio();
        engine::ResumeAudio();
    });
}

}  // namespace

// The page turns its "turn your phone" prompt on and off with this (a phone held sideways): the
// game counts the player as away meanwhile, so a run pauses.
extern "C" EMSCRIPTEN_KEEPALIVE void SudsySetSideways(int sideways) {
    if (game == nullptr) return;
    game->sideways = sideways != 0;
    game->session.SetAway(game->hidden || game->sideways);
}

namespace {

int Fail(const std::string& why) {
    engine::LogError(why);
    NotifyError(why.c_str());
    return 1;
}

}  // namespace

int main() {
    // The page packs content/ (and the fonts) at /content.
    engine::ContentRoot::Set("/content");
    engine::Prefs::SetStorage(LocalStorage());
    engine::Haptics::SetHostHook(
        [](engine::HapticStrength strength) { Vibrate(engine::Haptics::VibrationMilliseconds(strength)); });
    if (!CreateContext()) return Fail("this browser cannot draw with WebGL 2");

    game = new WebGame;  // lives as long as the page, and so does the sound output
    std::string error;
    if (!game->frame.Load(&error)) return Fail("the renderer cannot start: " + error);
    FitCanvas();
    if (!game->session.Prepare(PlayOptions{}, engine::AudioBackend::OpenAL))
        return Fail("the game's content cannot be read");
    game->recorder.emplace(stdout, GameProbes());
    // A publisher's collector gets the game-started and game-finished reports, when one is named.
    if (char* endpoint = AnalyticsEndpoint()) {
        game->analyticsEndpoint = endpoint;
        std::free(endpoint);
        engine::Analytics::AddListener([](const engine::AnalyticsReport& report) {
            game->reports.Add(report, emscripten_get_now() / 1000.0);
        });
    }
    engine::SceneManager::AddSceneLoadedListener([](const engine::Scene& scene) {
        if (scene.buildIndex >= 1) game->levelLoaded = true;
    });
    game->session.SetRenderer([] { game->frame.Draw(game->buffer.x, game->buffer.y); });
    RegisterInput();
    if (!game->session.LoadFirstScene()) return Fail("the start-up scene cannot be loaded");
    // Driven by the browser's animation frames; main returns and the page keeps the game.
    emscripten_set_main_loop(Frame, 0, EM_FALSE);
    return 0;
}
