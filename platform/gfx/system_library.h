// The system's graphics and window libraries (GL ES, EGL, the window toolkit), opened when the
// game first calls into them instead of linked: a headless run, a test or a bench never loads
// them, nor the display-server libraries they pull in, and starts that much quicker.
//
// Call sites stay plain API calls: gl.h (and the EGL and window code) name each function through
// SystemFunction, which looks it up on the first call and keeps it for the process. The browser
// build links its own and uses none of this.
#pragma once

#include <cstddef>
#include <string>

namespace engine::gfx {

/// A text usable as a template argument: a library's file name or a function's name.
template <size_t N>
struct SymbolText {
    char text[N];
    constexpr SymbolText(const char (&from)[N]) {
        for (size_t i = 0; i < N; ++i)
            text[i] = from[i];
    }
};

/// Opens `file` (a soname such as "libEGL.so.1") once for the process; null, with `error` set to
/// the loader's reason, when it cannot be opened.
void* OpenSystemLibrary(const char* file, std::string* error);

/// The address of `symbol` in `file`. Drawing cannot go on without it, so a missing library or
/// function is logged and ends the process.
void* RequireSystemFunction(const char* file, const char* symbol);

/// `symbol` of `file` as a function of type F, looked up on the first call only.
template <class F, SymbolText file, SymbolText symbol>
F SystemFunction() {
    static const F function = reinterpret_cast<F>(RequireSystemFunction(file.text, symbol.text));
    return function;
}

}  // namespace engine::gfx
