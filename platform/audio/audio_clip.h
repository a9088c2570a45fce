// AudioClip: a short sound held in memory as mono PCM, and the named clips content can use.
//
// Clips are made in code (see synth.h), never read from files. A clip does not change once
// made; sources share it through a shared_ptr, so a clip lives while anything still plays or
// holds it. A clip may be made lazily: its length is known at once, its samples are computed the
// first time something reads them (the device, on the clip's first play), so naming a clip in
// content or a default costs nothing, and a run that never plays it never makes it. AudioClips is the name
// table content fields look clips up in ("audioClip": "Plip"); the game's built-in clips are in it from the
// first lookup.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
  public:
    /// Fills `samples` (sized to the clip's frames, all zero) with the clip's sound.
    using Maker = std::function<void(std::vector<float>& samples)>;

    /// `samples` are mono, -1..1, at `sampleRate` frames per second.
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    /// A clip of `frames` frames whose samples `make` computes on first read, once.
    AudioClip(std::string name, int sampleRate, int frames, Maker make);

    const std::string& name() const { return clipName; }
    int frequency() const { return rate; }
    /// Frames (one sample each, mono).
    int samples() const { return frames; }
    /// Seconds at pitch 1.
    float length() const;
    /// The samples, made now if they were not yet.
    const std::vector<float>& data() const;
    /// True once the samples exist.
    bool made() const { return !maker; }
    /// Unique over the process, never reused: lets a device cache its upload of this clip.
    uint64_t serial() const { return serialNumber; }

  private:
    std::string clipName;
    int rate;
    int frames;
    mutable std::vector<float> pcm;
    mutable Maker maker;  // empty once the samples are made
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
