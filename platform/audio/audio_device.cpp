#include "platform/audio/audio_device.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/voice_backend.h"
#include "platform/audio/voice_pool.h"
#include "platform/base/log.h"
#include "platform/base/process_reset.h"
#include "platform/time/time.h"

namespace engine {

namespace {

// Pitches outside this band are either inaudible or alias badly; OpenAL refuses 0 and below.
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 8.0f;

// Times each play by its clip's length, on the unscaled clock, and makes no sound.
class SilentBackend final : public detail::VoiceBackend {
  public:
    void Start(int slot, const AudioClip& clip, float pitch, float gain, bool loop) override {
        Voice& v = voices[slot];
        v.active = true;
        v.loop = loop;
        v.start = Now();
        v.end = v.start + clip.length() / pitch;
    }
    void Stop(int slot) override { voices[slot].active = false; }
    bool Playing(int slot) override {
        Voice& v = voices[slot];
        if (!v.active) return false;
        if (v.loop || paused) return true;
        const float now = Now();
        // A new world restarts the clock; a play from before it is over.
        if (now < v.start || now >= v.end) v.active = false;
        return v.active;
    }
    void Pause() override {
        if (paused) return;
        paused = true;
        pausedAt = Now();
    }
    void Resume() override {
        if (!paused) return;
        paused = false;
        const float held = std::max(0.0f, Now() - pausedAt);
        for (Voice& v : voices)
            v.end += held;
    }
    void SetMuted(bool) override {}  // nothing sounds here anyway

  private:
    struct Voice {
        bool active = false;
        bool loop = false;
        float start = 0.0f;
        float end = 0.0f;
    };
    static float Now() { return Time::unscaledTime(); }

    std::array<Voice, kAudioVoices> voices{};
    bool paused = false;
    float pausedAt = 0.0f;
};

struct Slot {
    detail::VoiceHandle handle = 0;
    const void* owner = nullptr;
    std::shared_ptr<AudioClip> clip;  // kept alive while it may sound
    uint64_t order = 0;               // when it started, in plays
};

struct Device {
    AudioBackend kind = AudioBackend::Silent;
    std::unique_ptr<detail::VoiceBackend> backend = std::make_unique<SilentBackend>();
    std::array<Slot, kAudioVoices> slots{};
    uint64_t plays = 0;
    detail::VoiceHandle nextHandle = 1;
    float volume = 1.0f;
    bool muted = false;
    std::vector<AudioPlay> record;
};

// Never destroyed: at exit the sound library may already be gone. Hosts close it with CloseAudio.
Device& Shared() {
    static Device* device = new Device;
    return *device;
}

void StopAll(Device& d) {
    for (int i = 0; i < kAudioVoices; ++i) {
        if (d.slots[i].handle != 0) d.backend->Stop(i);
        d.slots[i] = Slot{};
    }
}

// The slot a handle still owns, or -1.
int SlotOf(Device& d, detail::VoiceHandle voice) {
    if (voice == 0) return -1;
    for (int i = 0; i < kAudioVoices; ++i)
        if (d.slots[i].handle == voice) return i;
    return -1;
}

bool SlotPlaying(Device& d, int i) {
    if (d.slots[i].handle == 0) return false;
    if (d.backend->Playing(i)) return true;
    d.slots[i] = Slot{};  // finished: free it and let the clip go
    return false;
}

void Record(Device& d, const AudioClip& clip, float pitch, float volume) {
    if (d.record.size() >= kAudioRecordLimit)
        d.record.erase(d.record.begin(), d.record.begin() + static_cast<long>(kAudioRecordLimit / 2));
    d.record.push_back({clip.name(), pitch, volume, Time::unscaledTime()});
}

}  // namespace

bool OpenAudio(AudioBackend backend) {
    CloseAudio();
    Device& d = Shared();
    d.record.clear();
    if (backend == AudioBackend::Silent) return true;
    std::unique_ptr<detail::VoiceBackend> opened = detail::OpenOpenAlBackend();
    if (!opened) {
        LogWarning("audio: no sound device could be opened; the game plays silently");
        return false;
    }
    d.backend = std::move(opened);
    d.backend->SetMuted(d.muted);
    d.kind = AudioBackend::OpenAL;
    LogInfo("audio: OpenAL output opened");
    return true;
}

void CloseAudio() {
    Device& d = Shared();
    StopAll(d);
    if (d.kind == AudioBackend::Silent) return;
    d.backend = std::make_unique<SilentBackend>();
    d.kind = AudioBackend::Silent;
}

AudioBackend CurrentAudioBackend() {
    return Shared().kind;
}

void PauseAudio() {
    Shared().backend->Pause();
}

void ResumeAudio() {
    Shared().backend->Resume();
}

void SetAudioVolume(float volume) {
    Shared().volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

float AudioVolume() {
    return Shared().volume;
}

void SetAudioMuted(bool muted) {
    Device& d = Shared();
    d.muted = muted;
    d.backend->SetMuted(muted);
}

bool AudioMuted() {
    return Shared().muted;
}

const std::vector<AudioPlay>& RecordedAudioPlays() {
    return Shared().record;
}

void ClearRecordedAudioPlays() {
    Shared().record.clear();
}

namespace detail {

VoiceHandle StartVoice(const std::shared_ptr<AudioClip>& clip, float pitch, float volume, bool loop,
                       const void* owner) {
    if (!clip) return 0;
    Device& d = Shared();
    Record(d, *clip, pitch, volume);
    // A free slot first; with none, the play that started longest ago gives way.
    int chosen = -1;
    for (int i = 0; i < kAudioVoices && chosen < 0; ++i)
        if (!SlotPlaying(d, i)) chosen = i;
    if (chosen < 0) {
        chosen = 0;
        for (int i = 1; i < kAudioVoices; ++i)
            if (d.slots[i].order < d.slots[chosen].order) chosen = i;
        d.backend->Stop(chosen);
    }
    const float safePitch = std::isfinite(pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f;
    const float gain = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) * d.volume : 0.0f;
    d.backend->Start(chosen, *clip, safePitch, gain, loop);
    Slot& slot = d.slots[chosen];
    slot.handle = d.nextHandle++;
    slot.owner = owner;
    slot.clip = clip;
    slot.order = ++d.plays;
    return slot.handle;
}

void StopVoice(VoiceHandle voice) {
    Device& d = Shared();
    const int i = SlotOf(d, voice);
    if (i < 0) return;
    d.backend->Stop(i);
    d.slots[i] = Slot{};
}

void StopVoicesOf(const void* owner) {
    Device& d = Shared();
    for (int i = 0; i < kAudioVoices; ++i) {
        if (d.slots[i].handle == 0 || d.slots[i].owner != owner) continue;
        d.backend->Stop(i);
        d.slots[i] = Slot{};
    }
}

bool IsVoicePlaying(VoiceHandle voice) {
    Device& d = Shared();
    const int i = SlotOf(d, voice);
    return i >= 0 && SlotPlaying(d, i);
}

int VoicesPlayingOf(const void* owner) {
    Device& d = Shared();
    int count = 0;
    for (int i = 0; i < kAudioVoices; ++i)
        if (d.slots[i].handle != 0 && d.slots[i].owner == owner && SlotPlaying(d, i)) ++count;
    return count;
}

}  // namespace detail

}  // namespace engine

namespace {
// Silent, nothing sounding, an empty play record, not muted; a host opens its own output after the
// reset, and applies the player's sound setting.
[[maybe_unused]] const bool kResetsSound = engine::AddProcessReset("sound", [] {
    engine::OpenAudio(engine::AudioBackend::Silent);
    engine::SetAudioMuted(false);
});
}  // namespace
