/*
 * Holds clips as sample data or as a maker that runs on the first data() call, and keeps the table
 * that finds them by name. Find, Register and Names all go through Table(), so the synthesised
 * clips are in place before any other clip is added.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <utility>

#include "platform/audio/synth.h"

namespace engine {

namespace {

// Starts at 1, so no clip has serial 0.
std::atomic<uint64_t> nextSerial{1};

std::map<std::string, std::shared_ptr<AudioClip>>& Table() {
    static std::map<std::string, std::shared_ptr<AudioClip>> table = [] {
        std::map<std::string, std::shared_ptr<AudioClip>> builtIn;
        for (auto clip : {SynthPlip(), SynthThud(), SynthSwell(), SynthChime()})
            builtIn[clip->name()] = clip;
        return builtIn;
    }();
    return table;
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : clipName(std::move(name)),
      rate(std::max(1, sampleRate)),
      frames(static_cast<int>(samples.size())),
      pcm(std::move(samples)),
      serialNumber(nextSerial++) {}

AudioClip::AudioClip(std::string name, int sampleRate, int frames, Maker make)
    : clipName(std::move(name)),
      rate(std::max(1, sampleRate)),
      frames(std::max(0, frames)),
      maker(std::move(make)),
      serialNumber(nextSerial++) {}

// Both constructors keep rate at 1 or more, so this never divides by zero; 22050 frames at 44100
// give 0.5 seconds.
float AudioClip::length() const {
    return static_cast<float>(frames) / static_cast<float>(rate);
}

const std::vector<float>& AudioClip::data() const {
    if (maker) {
        std::vector<float> made(static_cast<size_t>(frames), 0.0f);
        maker(made);
        made.resize(static_cast<size_t>(frames), 0.0f);  // the length was promised
        pcm = std::move(made);
        // Cleared only after the samples are stored: if the maker throws, it stays set and the
        // next read tries again.
        maker = nullptr;
    }
    return pcm;
}

std::shared_ptr<AudioClip> AudioClips::Find(const std::string& name) {
    auto& table = Table();
    auto it = table.find(name);
    return it == table.end() ? nullptr : it->second;
}

void AudioClips::Register(std::shared_ptr<AudioClip> clip) {
    if (!clip) return;
    const std::string name = clip->name();
    // Replacing an entry drops only the table's share, so holders of the old clip keep it.
    Table()[name] = std::move(clip);
}

std::vector<std::string> AudioClips::Names() {
    std::vector<std::string> names;
    for (const auto& [name, clip] : Table())
        names.push_back(name);
    return names;
}

}  // namespace engine
