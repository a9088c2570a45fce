// The OpenAL device. Kept in this one file so that no header depends on OpenAL: the native build
// opens the system library on first use, the web build links emscripten's own (-lopenal), same code.
#include <AL/al.h>
#include <AL/alc.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/voice_backend.h"
#include "platform/base/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <dlfcn.h>
#endif

namespace engine::detail {

namespace {

// The library's entry points. Natively the library is opened when a device is first asked for, so a
// run without sound (headless, tests, benches) never loads it nor the sound systems it pulls in;
// the web build has emscripten's own, linked in.
struct OpenAl {
    // decltype takes each pointer's type from the OpenAL headers without referring to the function
    // itself, so the native build needs no link to the library. The web build fills these fields
    // by position, and several share a type, so a changed order here must be matched in its list
    // or calls go silently to the wrong function.
    decltype(&::alBufferData) alBufferData = nullptr;
    decltype(&::alDeleteBuffers) alDeleteBuffers = nullptr;
    decltype(&::alDeleteSources) alDeleteSources = nullptr;
    decltype(&::alGenBuffers) alGenBuffers = nullptr;
    decltype(&::alGenSources) alGenSources = nullptr;
    decltype(&::alGetSourcei) alGetSourcei = nullptr;
    decltype(&::alListenerf) alListenerf = nullptr;
    decltype(&::alSource3f) alSource3f = nullptr;
    decltype(&::alSourcePause) alSourcePause = nullptr;
    decltype(&::alSourcePlay) alSourcePlay = nullptr;
    decltype(&::alSourceStop) alSourceStop = nullptr;
    decltype(&::alSourcef) alSourcef = nullptr;
    decltype(&::alSourcei) alSourcei = nullptr;
    decltype(&::alcCloseDevice) alcCloseDevice = nullptr;
    decltype(&::alcCreateContext) alcCreateContext = nullptr;
    decltype(&::alcDestroyContext) alcDestroyContext = nullptr;
    decltype(&::alcGetProcAddress) alcGetProcAddress = nullptr;
    decltype(&::alcIsExtensionPresent) alcIsExtensionPresent = nullptr;
    decltype(&::alcMakeContextCurrent) alcMakeContextCurrent = nullptr;
    decltype(&::alcOpenDevice) alcOpenDevice = nullptr;
};

#ifdef __EMSCRIPTEN__
const OpenAl* LoadOpenAl() {
    static const OpenAl api{
        &::alBufferData,      &::alDeleteBuffers,       &::alDeleteSources,       &::alGenBuffers,
        &::alGenSources,      &::alGetSourcei,          &::alListenerf,           &::alSource3f,
        &::alSourcePause,     &::alSourcePlay,          &::alSourceStop,          &::alSourcef,
        &::alSourcei,         &::alcCloseDevice,        &::alcCreateContext,      &::alcDestroyContext,
        &::alcGetProcAddress, &::alcIsExtensionPresent, &::alcMakeContextCurrent, &::alcOpenDevice};
    return &api;
}
#else
template <class F>
bool Bind(void* library, const char* name, F& out) {
    // F is deduced from the table field, so the untyped address gets exactly the type that field
    // declares.
    out = reinterpret_cast<F>(dlsym(library, name));
    return out != nullptr;
}

// Opened once and kept for the process: voices may outlive any one device.
const OpenAl* LoadOpenAl() {
    // The lambda runs on the first call only, and its failure is kept as well: later calls return
    // nullptr without trying again or repeating the warning.
    static const std::optional<OpenAl> loaded = []() -> std::optional<OpenAl> {
        // RTLD_NOW makes unresolved functions fail here instead of in the middle of a play;
        // RTLD_LOCAL keeps the library's names out of later symbol lookups.
        void* library = dlopen("libopenal.so.1", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            LogWarning(std::string("audio: no OpenAL library: ") + dlerror());
            return std::nullopt;
        }
        OpenAl api;
        // The chain stops at the first missing name. The half-filled table is then dropped, so
        // callers get either every function or none.
        const bool complete =
            Bind(library, "alBufferData", api.alBufferData) &&
            Bind(library, "alDeleteBuffers", api.alDeleteBuffers) &&
            Bind(library, "alDeleteSources", api.alDeleteSources) &&
            Bind(library, "alGenBuffers", api.alGenBuffers) &&
            Bind(library, "alGenSources", api.alGenSources) &&
            Bind(library, "alGetSourcei", api.alGetSourcei) &&
            Bind(library, "alListenerf", api.alListenerf) && Bind(library, "alSource3f", api.alSource3f) &&
            Bind(library, "alSourcePause", api.alSourcePause) &&
            Bind(library, "alSourcePlay", api.alSourcePlay) &&
            Bind(library, "alSourceStop", api.alSourceStop) && Bind(library, "alSourcef", api.alSourcef) &&
            Bind(library, "alSourcei", api.alSourcei) &&
            Bind(library, "alcCloseDevice", api.alcCloseDevice) &&
            Bind(library, "alcCreateContext", api.alcCreateContext) &&
            Bind(library, "alcDestroyContext", api.alcDestroyContext) &&
            Bind(library, "alcGetProcAddress", api.alcGetProcAddress) &&
            Bind(library, "alcIsExtensionPresent", api.alcIsExtensionPresent) &&
            Bind(library, "alcMakeContextCurrent", api.alcMakeContextCurrent) &&
            Bind(library, "alcOpenDevice", api.alcOpenDevice);
        if (complete) return api;
        dlclose(library);
        LogWarning("audio: the OpenAL library lacks a function the game needs");
        return std::nullopt;
    }();
    // Points into the static, so the table outlives every backend that keeps a reference to it.
    return loaded ? &*loaded : nullptr;
}
#endif

class OpenAlBackend final : public VoiceBackend {
  public:
    // Takes over `device` and `context`, which the destructor closes. The context must already be
    // current, because the al calls below act on the current one.
    OpenAlBackend(const OpenAl& library, ALCdevice* device, ALCcontext* context)
        : al(library), device(device), context(context) {
        al.alGenSources(kAudioVoices, sources.data());
        for (ALuint source : sources) {
            // Every sound is flat, in the listener's head: a phone game has no place for it.
            al.alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            al.alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
            al.alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        }
#ifndef __EMSCRIPTEN__
        // Both pointers stay null without the extension, and Pause and Resume then go source by
        // source.
        if (al.alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) {
            pauseDevice = reinterpret_cast<DeviceFn>(al.alcGetProcAddress(device, "alcDevicePauseSOFT"));
            resumeDevice = reinterpret_cast<DeviceFn>(al.alcGetProcAddress(device, "alcDeviceResumeSOFT"));
        }
#endif
    }

    ~OpenAlBackend() override {
        // The teardown order matters. OpenAL refuses to delete a buffer still attached to a
        // source, so sources are stopped and detached first. The al deletions need the context
        // current; after them it is released, destroyed, and only then is its device closed.
        for (ALuint source : sources) {
            al.alSourceStop(source);
            al.alSourcei(source, AL_BUFFER, 0);
        }
        al.alDeleteSources(kAudioVoices, sources.data());
        for (const auto& [serial, buffer] : buffers)
            al.alDeleteBuffers(1, &buffer);
        al.alcMakeContextCurrent(nullptr);
        al.alcDestroyContext(context);
        al.alcCloseDevice(device);
    }

    // `slot` indexes `sources` unchecked, so it must lie in 0 to kAudioVoices - 1.
    void Start(int slot, const AudioClip& clip, float pitch, float gain, bool loop) override {
        const ALuint source = sources[slot];
        // OpenAL rejects a new buffer on a source that is playing or paused, so the stop has to
        // come before the AL_BUFFER change.
        al.alSourceStop(source);
        al.alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
        al.alSourcef(source, AL_PITCH, pitch);
        al.alSourcef(source, AL_GAIN, gain);
        al.alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        al.alSourcePlay(source);
    }

    void Stop(int slot) override {
        al.alSourceStop(sources[slot]);
    }

    // The listener's gain scales every source, the ones sounding now included.
    void SetMuted(bool muted) override {
        al.alListenerf(AL_GAIN, muted ? 0.0f : 1.0f);
    }

    bool Playing(int slot) override {
        // The preset value stands if the query fails, so the slot then reads as free. A source
        // that has never played is in AL_INITIAL and reads as not playing too.
        ALint state = AL_STOPPED;
        al.alGetSourcei(sources[slot], AL_SOURCE_STATE, &state);
        return state == AL_PLAYING || state == AL_PAUSED;
    }

    // The flag makes a repeated Pause do nothing, and on native builds tells Resume whether there
    // is anything to undo.
    void Pause() override {
        if (paused) return;
        paused = true;
#ifdef __EMSCRIPTEN__
        // clang-format off
        EM_ASM({
            if (typeof AL == 'undefined') return;
            for (var id in AL.contexts)
                AL.contexts[id].audioCtx.suspend();
        });
        // clang-format on
#else
        if (pauseDevice != nullptr) {
            // Holds the whole device in one call, leaving each source's own state alone, so
            // Playing keeps reporting held sounds as sounding.
            pauseDevice(device);
            return;
        }
        for (ALuint source : sources) {
            ALint state = AL_STOPPED;
            al.alGetSourcei(source, AL_SOURCE_STATE, &state);
            // Only sounding sources are paused, so AL_PAUSED later marks exactly those to
            // continue; finished ones stay stopped.
            if (state == AL_PLAYING) al.alSourcePause(source);
        }
#endif
    }

    // The web branch does not look at `paused`, since the browser can suspend a context without
    // any call to Pause. The native branch returns early unless Pause came first.
    void Resume() override {
#ifdef __EMSCRIPTEN__
        // Also wakes output the browser held back until the first touch.
        // clang-format off
        EM_ASM({
            if (typeof AL == 'undefined') return;
            for (var id in AL.contexts) {
                var audioCtx = AL.contexts[id].audioCtx;
                if (audioCtx.state == 'suspended') audioCtx.resume();
            }
        });
        // clang-format on
        paused = false;
#else
        if (!paused) return;
        paused = false;
        if (resumeDevice != nullptr) {
            resumeDevice(device);
            return;
        }
        for (ALuint source : sources) {
            ALint state = AL_STOPPED;
            al.alGetSourcei(source, AL_SOURCE_STATE, &state);
            // Playing a paused source continues where it was held, while playing a stopped one
            // would start it from the beginning, hence the check.
            if (state == AL_PAUSED) al.alSourcePlay(source);
        }
#endif
    }

  private:
    using DeviceFn = void (*)(ALCdevice*);

    // Each clip goes to the device once, as 16-bit PCM (the format every OpenAL takes).
    ALuint BufferFor(const AudioClip& clip) {
        // Keyed by the clip's serial, so a repeated play skips the conversion and upload. Entries
        // stay until the destructor deletes their buffers.
        auto it = buffers.find(clip.serial());
        if (it != buffers.end()) return it->second;
        std::vector<int16_t> pcm(clip.data().size());
        for (size_t i = 0; i < pcm.size(); ++i) {
            const float s = clip.data()[i];
            const float clamped = s < -1.0f ? -1.0f : (s > 1.0f ? 1.0f : s);
            // Converting a float outside the int16_t range is undefined, so the clamp must come
            // first. A sample of 1.5 becomes 1.0 and then 32767, -1.0 gives -32767, and 0.5 gives
            // 16383.5, cut to 16383.
            pcm[i] = static_cast<int16_t>(clamped * 32767.0f);
        }
        ALuint buffer = 0;
        al.alGenBuffers(1, &buffer);
        // The size is in bytes, two per sample: 4410 samples give 8820. OpenAL copies the data, so
        // `pcm` may go when this returns.
        al.alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                        static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip.frequency());
        buffers.emplace(clip.serial(), buffer);
        return buffer;
    }

    const OpenAl& al;
    ALCdevice* device;
    ALCcontext* context;
    // Indexed by slot; the sources are made once and reused for play after play.
    std::array<ALuint, kAudioVoices> sources{};
    std::unordered_map<uint64_t, ALuint> buffers;
    DeviceFn pauseDevice = nullptr;
    DeviceFn resumeDevice = nullptr;
    bool paused = false;
};

}  // namespace

// Gets the library, the device and the context in that order. A step that fails logs why, releases
// what was opened before it and returns nullptr.
std::unique_ptr<VoiceBackend> OpenOpenAlBackend() {
    const OpenAl* loaded = LoadOpenAl();
    if (loaded == nullptr) return nullptr;
    const OpenAl& al = *loaded;
    ALCdevice* device = al.alcOpenDevice(nullptr);
    if (device == nullptr) {
        LogWarning("audio: OpenAL found no output device");
        return nullptr;
    }
    ALCcontext* context = al.alcCreateContext(device, nullptr);
    // Reached with no context or with one that could not be made current, so only an existing one
    // is destroyed, and before its device is closed.
    if (context == nullptr || al.alcMakeContextCurrent(context) != ALC_TRUE) {
        LogWarning("audio: OpenAL could not make a context on its device");
        if (context != nullptr) al.alcDestroyContext(context);
        al.alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenAlBackend>(al, device, context);
}

}  // namespace engine::detail
