#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530718f;

int Frames(float seconds) {
    return static_cast<int>(std::lround(seconds * static_cast<float>(kSynthRate)));
}

float Seconds(int frame) {
    return static_cast<float>(frame) / static_cast<float>(kSynthRate);
}

// Raised-cosine fades, so a clip starts and ends at exactly zero and never clicks.
void Fade(std::vector<float>& samples, float inSeconds, float outSeconds) {
    const int n = static_cast<int>(samples.size());
    const int in = std::min(n, Frames(inSeconds));
    const int out = std::min(n, Frames(outSeconds));
    for (int i = 0; i < in; ++i)
        samples[i] *= 0.5f - 0.5f * std::cos(kTwoPi * 0.5f * static_cast<float>(i) / static_cast<float>(in));
    for (int i = 0; i < out; ++i)
        samples[n - 1 - i] *=
            0.5f - 0.5f * std::cos(kTwoPi * 0.5f * static_cast<float>(i) / static_cast<float>(out));
    if (n > 0) samples[n - 1] = 0.0f;
}

// A small repeatable noise source: the clips come out the same on every run and machine.
class Noise {
  public:
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }

  private:
    uint32_t state = 22222u;
};

// A sine oscillator whose frequency may change per frame without phase jumps.
class Oscillator {
  public:
    float Next(float hertz) {
        const float value = std::sin(phase);
        phase += kTwoPi * hertz / static_cast<float>(kSynthRate);
        if (phase > kTwoPi) phase -= kTwoPi;
        return value;
    }

  private:
    float phase = 0.0f;
};

void Finish(std::vector<float>& samples, float peak, float fadeIn, float fadeOut) {
    Fade(samples, fadeIn, fadeOut);
    NormalizePeak(samples, peak);
}

void MakePlip(std::vector<float>& samples) {
    // A water-drop pop: a sine gliding quickly upwards under a fast decay, with a quiet octave.
    Oscillator base, octave;
    for (size_t i = 0; i < samples.size(); ++i) {
        const float t = Seconds(static_cast<int>(i));
        const float hertz = 620.0f + 520.0f * (1.0f - std::exp(-t / 0.025f));
        const float envelope = std::exp(-t / 0.032f);
        samples[i] = envelope * (base.Next(hertz) + 0.18f * octave.Next(2.0f * hertz));
    }
    Finish(samples, 0.5f, 0.003f, 0.02f);
}

void MakeThud(std::vector<float>& samples) {
    // A low body dropping in pitch, and a short muffled knock of filtered noise on top.
    Oscillator body, overtone;
    Noise noise;
    float lowpassed = 0.0f;
    for (size_t i = 0; i < samples.size(); ++i) {
        const float t = Seconds(static_cast<int>(i));
        const float hertz = 55.0f + 45.0f * std::exp(-t / 0.05f);
        const float bodyPart = std::exp(-t / 0.09f) * (body.Next(hertz) + 0.3f * overtone.Next(2.7f * hertz));
        lowpassed += 0.08f * (noise.Next() - lowpassed);
        const float knock = std::exp(-t / 0.012f) * lowpassed * 3.0f;
        samples[i] = bodyPart + knock;
    }
    Finish(samples, 0.8f, 0.002f, 0.04f);
}

constexpr float kSwellSeconds = 1.0f;

void MakeSwell(std::vector<float>& samples) {
    // A major chord rising a little in pitch and loudness, with breathy noise opening up under it.
    const float chord[] = {440.0f, 554.37f, 659.25f, 880.0f};
    Oscillator voices[4];
    Noise noise;
    float lowpassed = 0.0f;
    for (size_t i = 0; i < samples.size(); ++i) {
        const float t = Seconds(static_cast<int>(i));
        const float x = t / kSwellSeconds;
        const float rise = 0.92f + 0.08f * x;
        const float loudness = x < 0.75f ? x / 0.75f : 1.0f - (x - 0.75f) / 0.25f;
        float tone = 0.0f;
        for (int v = 0; v < 4; ++v)
            tone += voices[v].Next(chord[v] * rise) * (v == 3 ? 0.5f : 1.0f);
        lowpassed += (0.02f + 0.25f * x) * (noise.Next() - lowpassed);
        samples[i] = loudness * loudness * (0.25f * tone + 0.6f * lowpassed);
    }
    Finish(samples, 0.45f, 0.01f, 0.05f);
}

void MakeChime(std::vector<float>& samples) {
    // Two bell strikes a fifth apart; each has slightly inharmonic partials that die faster.
    struct Strike {
        float at, hertz;
    };
    const Strike strikes[] = {{0.0f, 1046.5f}, {0.14f, 1568.0f}};
    const float partials[][3] = {{1.0f, 1.0f, 0.45f}, {2.76f, 0.25f, 0.18f}, {5.4f, 0.08f, 0.08f}};
    for (const Strike& strike : strikes) {
        for (const auto& partial : partials) {
            Oscillator osc;
            for (size_t i = static_cast<size_t>(Frames(strike.at)); i < samples.size(); ++i) {
                const float t = Seconds(static_cast<int>(i)) - strike.at;
                const float attack = std::min(1.0f, t / 0.002f);
                samples[i] +=
                    attack * partial[1] * std::exp(-t / partial[2]) * osc.Next(strike.hertz * partial[0]);
            }
        }
    }
    Finish(samples, 0.6f, 0.0f, 0.1f);
}

// The game's clips are made on their first play, not when content names them.
std::shared_ptr<AudioClip> Lazy(const char* name, float seconds, void (*make)(std::vector<float>&)) {
    return std::make_shared<AudioClip>(name, kSynthRate, Frames(seconds), make);
}

}  // namespace

void NormalizePeak(std::vector<float>& samples, float peak) {
    float largest = 0.0f;
    for (float s : samples)
        largest = std::max(largest, std::fabs(s));
    if (largest <= 0.0f) return;
    const float gain = peak / largest;
    for (float& s : samples)
        s *= gain;
}

std::shared_ptr<AudioClip> SynthPlip() {
    return Lazy("Plip", 0.12f, MakePlip);
}

std::shared_ptr<AudioClip> SynthThud() {
    return Lazy("Thud", 0.35f, MakeThud);
}

std::shared_ptr<AudioClip> SynthSwell() {
    return Lazy("Swell", kSwellSeconds, MakeSwell);
}

std::shared_ptr<AudioClip> SynthChime() {
    return Lazy("Chime", 1.4f, MakeChime);
}

std::shared_ptr<AudioClip> SynthTone(const std::string& name, float hertz, float seconds, float amplitude) {
    std::vector<float> samples(Frames(seconds));
    Oscillator osc;
    for (float& s : samples)
        s = amplitude * osc.Next(hertz);
    Fade(samples, 0.005f, 0.005f);
    return std::make_shared<AudioClip>(name, kSynthRate, std::move(samples));
}

}  // namespace engine
