/*
 * Opens shared libraries on demand and looks up functions in them. OpenSystemLibrary keeps one
 * record per file name, whether the open worked or not, and reports failure to its caller;
 * RequireSystemFunction builds on it and aborts instead of returning null.
 */
#include "platform/gfx/system_library.h"

#include <dlfcn.h>

#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/base/log.h"

namespace engine::gfx {

namespace {
struct Opened {
    void* handle = nullptr;
    std::string error;
};
}  // namespace

void* OpenSystemLibrary(const char* file, std::string* error) {
    // Kept open for the process: the functions looked up in it are kept as long.
    static std::mutex lock;
    static std::map<std::string, Opened, std::less<>> libraries;
    // Held through dlopen as well, so two threads asking for the same file open it once.
    const std::lock_guard<std::mutex> hold(lock);
    auto found = libraries.find(file);
    if (found == libraries.end()) {
        Opened opened;
        opened.handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
        if (opened.handle == nullptr) {
            const char* why = dlerror();
            opened.error = why != nullptr ? why : std::string("cannot open ") + file;
        }
        // A failed open is stored too: later calls get the same null and message without another
        // dlopen.
        found = libraries.emplace(file, std::move(opened)).first;
    }
    if (found->second.handle == nullptr && error != nullptr) *error = found->second.error;
    return found->second.handle;
}

void* RequireSystemFunction(const char* file, const char* symbol) {
    std::string error;
    void* library = OpenSystemLibrary(file, &error);
    void* function = library != nullptr ? dlsym(library, symbol) : nullptr;
    if (function == nullptr) {
        LogError(library == nullptr ? "graphics: no " + std::string(file) + ": " + error
                                    : "graphics: " + std::string(file) + " has no " + symbol);
        std::abort();
    }
    return function;
}

}  // namespace engine::gfx
