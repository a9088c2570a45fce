// AudioClip: a short sound held in memory as mono PCM, and the named clips content can use.
//
// Clips are made in code (see synth.h), never read from files. A clip does not change once
// made; sources share it through a shared_ptr, so a clip lives while anything still plays or
// holds it. AudioClips is the name table content fields look clips up in ("audioClip": "Plip");
// the game's built-in clips are in it from the first lookup.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
  public:
    /// `samples` are mono, -1..1, at `sampleRate` frames per second.
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    const std::string& name() const { return clipName; }
    int frequency() const { return rate; }
    /// Frames (one sample each, mono).
    int samples() const { return static_cast<int>(pcm.size()); }
    /// Seconds at pitch 1.
    float length() const;
    const std::vector<float>& data() const { return pcm; }
    /// Unique over the process, never reused: lets a device cache its upload of this clip.
    uint64_t serial() const { return serialNumber; }

  private:
    std::string clipName;
    int rate;
    std::vector<float> pcm;
    uint64_t serialNumber;
};

class AudioClips {
  public:
    AudioClips() = delete;

    /// The clip called `name`, or nullptr; the built-in clips are always known.
    static std::shared_ptr<AudioClip> Find(const std::string& name);
    /// Adds `clip` under its name, replacing any clip of that name.
    static void Register(std::shared_ptr<AudioClip> clip);
    /// Every known name, sorted.
    static std::vector<std::string> Names();
};

}  // namespace engine
