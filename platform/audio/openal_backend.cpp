// The OpenAL device. Kept in this one file so that no header depends on OpenAL: the native
// build links the system library, the web build emscripten's own (-lopenal), same code.
#include <AL/al.h>
#include <AL/alc.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/voice_backend.h"
#include "platform/base/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::detail {

namespace {

class OpenAlBackend final : public VoiceBackend {
  public:
    OpenAlBackend(ALCdevice* device, ALCcontext* context) : device(device), context(context) {
        alGenSources(kAudioVoices, sources.data());
        for (ALuint source : sources) {
            // Every sound is flat, in the listener's head: a phone game has no place for it.
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
            alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        }
#ifndef __EMSCRIPTEN__
        if (alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) {
            pauseDevice = reinterpret_cast<DeviceFn>(alcGetProcAddress(device, "alcDevicePauseSOFT"));
            resumeDevice = reinterpret_cast<DeviceFn>(alcGetProcAddress(device, "alcDeviceResumeSOFT"));
        }
#endif
    }

    ~OpenAlBackend() override {
        for (ALuint source : sources) {
            alSourceStop(source);
            alSourcei(source, AL_BUFFER, 0);
        }
        alDeleteSources(kAudioVoices, sources.data());
        for (const auto& [serial, buffer] : buffers)
            alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }

    void Start(int slot, const AudioClip& clip, float pitch, float gain, bool loop) override {
        const ALuint source = sources[slot];
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
        alSourcef(source, AL_PITCH, pitch);
        alSourcef(source, AL_GAIN, gain);
        alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcePlay(source);
    }

    void Stop(int slot) override {
        alSourceStop(sources[slot]);
    }

    // The listener's gain scales every source, the ones sounding now included.
    void SetMuted(bool muted) override {
        alListenerf(AL_GAIN, muted ? 0.0f : 1.0f);
    }

    bool Playing(int slot) override {
        ALint state = AL_STOPPED;
        alGetSourcei(sources[slot], AL_SOURCE_STATE, &state);
        return state == AL_PLAYING || state == AL_PAUSED;
    }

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
            pauseDevice(device);
            return;
        }
        for (ALuint source : sources) {
            ALint state = AL_STOPPED;
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            if (state == AL_PLAYING) alSourcePause(source);
        }
#endif
    }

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
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            if (state == AL_PAUSED) alSourcePlay(source);
        }
#endif
    }

  private:
    using DeviceFn = void (*)(ALCdevice*);

    // Each clip goes to the device once, as 16-bit PCM (the format every OpenAL takes).
    ALuint BufferFor(const AudioClip& clip) {
        auto it = buffers.find(clip.serial());
        if (it != buffers.end()) return it->second;
        std::vector<int16_t> pcm(clip.data().size());
        for (size_t i = 0; i < pcm.size(); ++i) {
            const float s = clip.data()[i];
            const float clamped = s < -1.0f ? -1.0f : (s > 1.0f ? 1.0f : s);
            pcm[i] = static_cast<int16_t>(clamped * 32767.0f);
        }
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                     clip.frequency());
        buffers.emplace(clip.serial(), buffer);
        return buffer;
    }

    ALCdevice* device;
    ALCcontext* context;
    std::array<ALuint, kAudioVoices> sources{};
    std::unordered_map<uint64_t, ALuint> buffers;
    DeviceFn pauseDevice = nullptr;
    DeviceFn resumeDevice = nullptr;
    bool paused = false;
};

}  // namespace

std::unique_ptr<VoiceBackend> OpenOpenAlBackend() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        LogWarning("audio: OpenAL found no output device");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        LogWarning("audio: OpenAL could not make a context on its device");
        if (context != nullptr) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenAlBackend>(device, context);
}

}  // namespace engine::detail
