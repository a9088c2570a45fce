// The OpenAL device on this machine's library, through its built-in null and wave-file outputs.
//
// The library reads its driver settings once per process, so every case opens the device in a
// child process with its own environment; the child reports through its exit code (and the
// wave output through the file it writes).
#include <link.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_world.h"

namespace engine::testing {
namespace {

// Exit code by which a child says that the device would not open, so the parent skips the case
// instead of failing it. It must stay apart from the small codes the bodies return for their
// checks, and fit the eight bits an exit status keeps.
constexpr int kNoDevice = 77;

// Runs `body` in a child with `env` set; its result (0 = fine) or -1 if it crashed.
int InChild(const std::vector<std::pair<std::string, std::string>>& env, const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        for (const auto& [name, value] : env)
            setenv(name.c_str(), value.c_str(), 1);
        const int result = body();
        // `_exit` does not flush stdio, so whatever the body printed would be lost without this.
        std::fflush(nullptr);
        // Leaves at once: returning would run the fixture's destructors in the child and carry on
        // with the remaining tests in a second process.
        _exit(result);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Waits (real time) until nothing of `source` sounds, at most `seconds`.
bool WaitUntilQuiet(const AudioSource& source, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The count is looked at before the clock, so a source that is already quiet gives true even
    // with a limit of zero.
    while (source.playingCount() > 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Starts out as "nothing read": the tests take a rate of 0 as a missing or unusable file, and
// `first` fills only from a 16-bit data chunk that follows its format chunk.
struct Wave {
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> first;  // the first channel
};

// Reads a 16-bit PCM WAV file; empty on anything else.
Wave ReadWave(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Wave wave;
    // Little-endian: the bytes 0x80 0xBB give 0xBB80, which is 48000. The casts to uint8_t matter
    // where char is signed, as a byte from 0x80 up would otherwise spread its sign over the high
    // bits.
    auto u16 = [&](size_t at) {
        return static_cast<uint16_t>(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8);
    };
    auto u32 = [&](size_t at) { return uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16; };
    if (bytes.size() < 12 || std::string(bytes.data(), 4) != "RIFF") return wave;
    int bits = 0;
    // Chunks start after the 12-byte RIFF header, and each has an 8-byte header of its own: a
    // four-letter id, then the size of its body.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.data() + at, 4);
        size_t size = u32(at + 4);
        // Offsets count from the chunk's header, so the body begins at 8: the channel count is at
        // 10, the rate at 12 and the bits per sample at 22.
        if (id == "fmt ") {
            wave.channels = u16(at + 10);
            wave.rate = static_cast<int>(u32(at + 12));
            bits = u16(at + 22);
        } else if (id == "data" && bits == 16 && wave.channels > 0) {
            // A file still being written may claim less (or more) than it holds.
            size = std::min(bytes.size() - (at + 8), size == 0 ? bytes.size() : size);
            // Steps over a whole frame, two bytes for each channel: with stereo `i` grows by 4 and
            // the second channel is passed over. The `i + 2` keeps an odd last byte from being
            // read as half a sample.
            for (size_t i = at + 8; i + 2 <= at + 8 + size; i += 2 * wave.channels)
                wave.first.push_back(static_cast<int16_t>(u16(i)));
            break;
        }
        // Chunk bodies are padded to an even length: one of 5 bytes moves `at` by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return wave;
}

// Whether this process has the OpenAL library loaded.
bool OpenAlLoaded() {
    bool found = false;
    // The callback is a plain C function pointer, so the lambda can't capture and gets `found`
    // through the data pointer. Returning 0 keeps the walk going over the remaining libraries.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            // The name is usually a full path with a version at its end, hence the search for a
            // part of it.
            if (std::string_view(info->dlpi_name).find("libopenal") != std::string_view::npos)
                *static_cast<bool*>(data) = true;
            return 0;
        },
        &found);
    return found;
}

// Both members are built before the fork. What a body does to `world` stays in the child's copy of
// memory, while files under `scratch` are on disk, where the parent can read them afterwards.
class OpenAlBackendTest : public ::testing::Test {
  protected:
    TestWorld world;
    ScratchDir scratch;
};

TEST_F(OpenAlBackendTest, ASilentRunNeverLoadsTheLibraryAndTheFirstDeviceDoes) {
    const int result = InChild({{"ALSOFT_DRIVERS", "null"}}, [this] {
        AudioSource& source = world.Create("Speaker").AddComponent<AudioSource>();
        source.PlayOneShot(SynthTone("A", 440.0f, 0.3f));
        // Playing on the silent backend comes first on purpose: code 1 means that this alone
        // pulled the library in, code 2 that opening the device did not.
        if (OpenAlLoaded()) return 1;  // headless runs, tests and benches start without it
        if (!OpenAudio(AudioBackend::OpenAL)) return kNoDevice;
        return OpenAlLoaded() ? 0 : 2;
    });
    if (result == kNoDevice) GTEST_SKIP() << "this OpenAL has no null output";
    EXPECT_EQ(result, 0);
}

TEST_F(OpenAlBackendTest, TheNullOutputOpensPlaysAndClosesBackToSilent) {
    const int result = InChild({{"ALSOFT_DRIVERS", "null"}}, [this] {
        if (!OpenAudio(AudioBackend::OpenAL)) return kNoDevice;
        if (CurrentAudioBackend() != AudioBackend::OpenAL) return 1;
        AudioSource& source = world.Create("Speaker").AddComponent<AudioSource>();
        source.PlayOneShot(SynthTone("A", 440.0f, 0.3f));
        source.PlayOneShot(SynthTone("B", 660.0f, 0.3f));
        if (source.playingCount() != 2) return 2;
        if (RecordedAudioPlays().size() != 2) return 3;
        // The tones last 0.3 s, so the 5 s limit is reached only if finished sounds are never
        // taken off the count.
        if (!WaitUntilQuiet(source, 5.0)) return 4;
        CloseAudio();
        return CurrentAudioBackend() == AudioBackend::Silent ? 0 : 5;
    });
    if (result == kNoDevice) GTEST_SKIP() << "this OpenAL has no null output";
    EXPECT_EQ(result, 0);
}

TEST_F(OpenAlBackendTest, AGameClipIsMadeOnItsFirstPlayOnADevice) {
    const int result = InChild({{"ALSOFT_DRIVERS", "null"}}, [this] {
        if (!OpenAudio(AudioBackend::OpenAL)) return kNoDevice;
        const auto chime = SynthChime();
        // Creating the clip must not synthesize it; the check after PlayOneShot then shows that
        // playing on a device does.
        if (chime->made()) return 1;
        AudioSource& source = world.Create("Speaker").AddComponent<AudioSource>();
        source.PlayOneShot(chime);
        if (!chime->made() || source.playingCount() != 1) return 2;
        CloseAudio();
        return 0;
    });
    if (result == kNoDevice) GTEST_SKIP() << "this OpenAL has no null output";
    EXPECT_EQ(result, 0);
}

TEST_F(OpenAlBackendTest, WithoutAnyDeviceTheGamePlaysSilentlyAndStillRecords) {
    const int result = InChild({{"ALSOFT_DRIVERS", "no-such-output"}}, [this] {
        // Here a failed open is the expected result, so there is no skip: success is the error.
        if (OpenAudio(AudioBackend::OpenAL)) return 1;
        if (CurrentAudioBackend() != AudioBackend::Silent) return 2;
        AudioSource& source = world.Create("Speaker").AddComponent<AudioSource>();
        source.PlayOneShot(AudioClips::Find("Plip"));
        if (source.playingCount() != 1) return 3;
        return RecordedAudioPlays().size() == 1 ? 0 : 4;
    });
    EXPECT_EQ(result, 0);
}

TEST_F(OpenAlBackendTest, APlayedClipReachesTheWaveFileAtItsPitchAndLength) {
    const std::string wav = (scratch.path() / "out.wav").string();
    // The settings match what is read back: ReadWave takes 16-bit samples only, and mono puts the
    // whole mix into the first channel.
    const std::string conf = scratch
                                 .Write("alsoft.conf",
                                        "[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\n"
                                        "frequency=48000\n[wave]\nfile=" +
                                            wav + "\n")
                                 .string();
    // Pitch changes both measures: the tone should be heard at 400 * 1.5 = 600 Hz and last 0.4 /
    // 1.5 = 0.267 s.
    constexpr float kHertz = 400.0f, kSeconds = 0.4f, kPitch = 1.5f;
    const int result = InChild({{"ALSOFT_CONF", conf}, {"ALSOFT_DRIVERS", "wave"}}, [this] {
        if (!OpenAudio(AudioBackend::OpenAL)) return kNoDevice;
        AudioSource& source = world.Create("Speaker").AddComponent<AudioSource>();
        source.pitch = kPitch;
        source.PlayOneShot(SynthTone("Tone", kHertz, kSeconds, 0.5f));
        const bool quiet = WaitUntilQuiet(source, 5.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // let the mixer write the tail
        CloseAudio();
        return quiet ? 0 : 1;
    });
    if (result == kNoDevice) GTEST_SKIP() << "this OpenAL has no wave output";
    ASSERT_EQ(result, 0);
    const Wave wave = ReadWave(wav);
    ASSERT_GT(wave.rate, 0) << "no 16-bit wave file at " << wav;
    // Where the tone sounds: from the first to the last sample clearly above the noise floor.
    const int16_t threshold = 2000;
    // An empty range to begin with: if no sample reaches the threshold, `begin` stays at the size
    // and `end` at 0, and the assertion below fails.
    size_t begin = wave.first.size(), end = 0;
    for (size_t i = 0; i < wave.first.size(); ++i) {
        if (std::abs(wave.first[i]) < threshold) continue;
        begin = std::min(begin, i);
        end = i;
    }
    ASSERT_LT(begin, end) << "the tone never reached the file";
    const double heard = static_cast<double>(end - begin) / wave.rate;
    EXPECT_NEAR(heard, kSeconds / kPitch, 0.03);
    int crossings = 0;
    for (size_t i = begin + 1; i <= end; ++i)
        if ((wave.first[i - 1] < 0) != (wave.first[i] < 0)) ++crossings;
    // A sine crosses zero twice in a period: about 320 crossings in 0.267 s make 160 periods, or
    // 600 Hz. The tolerance of 3% is 18 Hz.
    EXPECT_NEAR(crossings / 2.0 / heard, kHertz * kPitch, kHertz * kPitch * 0.03);
}

// Seconds of `wave` in which something sounds, counted in windows of 10 ms.
double SoundingSeconds(const Wave& wave) {
    // At 48000 Hz a window is 480 samples; an incomplete window at the end is not counted. Looking
    // at the loudest sample of a window keeps the zero crossings of a tone from counting as
    // silence.
    const size_t window = static_cast<size_t>(wave.rate / 100);
    int sounding = 0;
    for (size_t at = 0; at + window <= wave.first.size(); at += window) {
        int16_t loudest = 0;
        for (size_t i = at; i < at + window; ++i)
            loudest = std::max<int16_t>(loudest, static_cast<int16_t>(std::abs(wave.first[i])));
        if (loudest > 2000) ++sounding;
    }
    return sounding / 100.0;
}

TEST_F(OpenAlBackendTest, MutedNothingSoundsNeitherWhatPlaysNowNorWhatStartsLater) {
    const std::string wav = (scratch.path() / "muted.wav").string();
    const std::string conf = scratch
                                 .Write("alsoft.conf",
                                        "[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\n"
                                        "frequency=48000\n[wave]\nfile=" +
                                            wav + "\n")
                                 .string();
    const int result = InChild({{"ALSOFT_CONF", conf}, {"ALSOFT_DRIVERS", "wave"}}, [this] {
        if (!OpenAudio(AudioBackend::OpenAL)) return kNoDevice;
        AudioSource& source = world.Create("Speaker").AddComponent<AudioSource>();
        const auto sleep = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
        source.PlayOneShot(SynthTone("Long", 400.0f, 0.8f, 0.5f));
        sleep(200);
        SetAudioMuted(true);  // cuts the long tone after about 0.2 s
        source.PlayOneShot(SynthTone("Unheard", 500.0f, 0.3f, 0.5f));
        // Muted sounds must still run out. Unmuting before they have would let the rest of the
        // long tone be heard and spoil the sum.
        if (!WaitUntilQuiet(source, 5.0)) return 1;
        SetAudioMuted(false);
        source.PlayOneShot(SynthTone("After", 600.0f, 0.2f, 0.5f));
        if (!WaitUntilQuiet(source, 5.0)) return 2;
        sleep(100);
        CloseAudio();
        return 0;
    });
    if (result == kNoDevice) GTEST_SKIP() << "this OpenAL has no wave output";
    ASSERT_EQ(result, 0);
    const Wave wave = ReadWave(wav);
    ASSERT_GT(wave.rate, 0) << "no 16-bit wave file at " << wav;
    // 0.2 s of the long tone and the 0.2 s after unmuting; unmuted all along it would be 1.3 s.
    EXPECT_NEAR(SoundingSeconds(wave), 0.4, 0.12);
}

}  // namespace
}  // namespace engine::testing
