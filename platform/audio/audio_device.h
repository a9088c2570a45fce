// The audio device: where the sound of every AudioSource goes.
//
// A host opens it once at start-up and closes it before it quits:
//
//   engine::OpenAudio(engine::AudioBackend::OpenAL);   // the window and web hosts
//   ...
//   engine::CloseAudio();
//
// Until a host opens OpenAL the device is silent, so tests and `sudsy play --headless` never
// touch a sound card. OpenAudio(OpenAL) falls back to silent when the machine has no sound
// device, and says so in the log; the game plays on either way. The silent device keeps time
// like a real one (a play lasts its clip's length over its pitch), so isPlaying and voice
// stealing behave the same. Every device writes each play to the play record (clip, pitch,
// volume, time), which is how headless runs and tests hear what would have sounded.
// Process-wide; main thread only.
#pragma once

#include <string>
#include <vector>

namespace engine {

enum class AudioBackend {
    Silent,  ///< no output; plays are timed and recorded only
    OpenAL,  ///< the system's default output device through OpenAL (emscripten: Web Audio)
};

/// How many plays can sound at once; a play beyond that takes over the oldest one.
inline constexpr int kAudioVoices = 16;

/// Closes the current device and opens `backend`; clears the play record. Returns false
/// (after a warning in the log) when OpenAL cannot open a device; the device is then silent.
bool OpenAudio(AudioBackend backend);
/// Stops every play and goes back to the silent device. Safe to call when nothing is open; a host
/// calls it before it quits (the device is not closed by itself at exit).
void CloseAudio();
/// The device in use now.
AudioBackend CurrentAudioBackend();

/// Holds every play where it is, for example while the app is in the background, and goes on.
void PauseAudio();
/// Resumes after PauseAudio; on the web it also starts output that the browser held until the
/// first touch. Calling it when nothing is paused is harmless.
void ResumeAudio();

/// The master volume, 0..1 (1 at start); applies to plays started from now on.
void SetAudioVolume(float volume);
float AudioVolume();

/// Mutes everything: what sounds now falls silent at once, and later plays start silent, on
/// every device and across OpenAudio, until unmuted. Plays still run their length and are still
/// recorded, so the game behaves the same muted or not. Off at start.
void SetAudioMuted(bool muted);
bool AudioMuted();

/// One play as the device took it.
struct AudioPlay {
    /// The clip's name.
    std::string clip;
    float pitch = 1.0f;
    /// Source volume x one-shot scale (before the master volume).
    float volume = 1.0f;
    /// Unscaled seconds (Time::unscaledTime) when it started.
    float time = 0.0f;
};

/// The plays since the device was opened, oldest first. The record keeps the latest
/// kAudioRecordLimit plays, so a long session does not grow it without end.
const std::vector<AudioPlay>& RecordedAudioPlays();
void ClearRecordedAudioPlays();
inline constexpr size_t kAudioRecordLimit = 4096;

}  // namespace engine
