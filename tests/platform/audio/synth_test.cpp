/*
 * Checks the synthesized clips by measuring their samples, then how clips are made and found. The
 * built-in clips are held to limits on length, peak and steps between samples, and a tone's
 * frequency is worked out from its zero crossings. A clip with a maker function must know its
 * length before the maker runs, and the registry must hand back clips by name.
 */
#include "platform/audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/audio_clip.h"

namespace {

TEST(SynthTest, GameClipsAreShortQuietAtTheEndsAndNeverClip) {
    struct Case {
        const char* name;
        float minSeconds, maxSeconds;
    };
    const Case cases[] = {
        {"Plip", 0.05f, 0.2f}, {"Thud", 0.2f, 0.5f}, {"Swell", 0.6f, 1.5f}, {"Chime", 0.8f, 2.0f}};
    for (const Case& c : cases) {
        const auto clip = engine::AudioClips::Find(c.name);
        ASSERT_NE(clip, nullptr) << c.name;
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->frequency(), engine::kSynthRate) << c.name;
        EXPECT_GE(clip->length(), c.minSeconds) << c.name;
        EXPECT_LE(clip->length(), c.maxSeconds) << c.name;
        float peak = 0.0f, largestStep = 0.0f;
        for (size_t i = 0; i < clip->data().size(); ++i) {
            peak = std::max(peak, std::fabs(clip->data()[i]));
            // The largest jump between neighbouring samples shows a click in the middle of a clip,
            // which the checks on its two ends would miss.
            if (i > 0) largestStep = std::max(largestStep, std::fabs(clip->data()[i] - clip->data()[i - 1]));
        }
        EXPECT_LE(peak, engine::kSynthPeak + 1e-6f) << c.name;
        EXPECT_GE(peak, 0.3f) << c.name << " is too quiet to hear";
        // Starting or stopping away from zero is a click.
        EXPECT_LT(std::fabs(clip->data().front()), 0.01f) << c.name;
        EXPECT_EQ(clip->data().back(), 0.0f) << c.name;
        EXPECT_LT(largestStep, 0.5f) << c.name;
    }
}

TEST(SynthTest, AToneHasItsFrequencyAndLength) {
    const auto tone = engine::SynthTone("Tone", 441.0f, 0.5f);
    EXPECT_NEAR(tone->length(), 0.5f, 1e-4f);
    int crossings = 0;
    for (size_t i = 1; i < tone->data().size(); ++i)
        if ((tone->data()[i - 1] < 0.0f) != (tone->data()[i] < 0.0f)) ++crossings;
    // 441 Hz for 0.5 s is 220.5 periods, so about 441 crossings. One crossing more or less moves
    // the result by 1 Hz, so 4 may be missed or added.
    EXPECT_NEAR(crossings / 2.0f / 0.5f, 441.0f, 4.0f);
}

TEST(SynthTest, NormalizePeakScalesToThePeakAndLeavesSilenceAlone) {
    // The peak is the largest magnitude, here from the negative sample: 0.5 / 2 = 0.25 scales -2
    // to -0.5 and 1 to 0.25.
    std::vector<float> loud{0.0f, -2.0f, 1.0f};
    engine::NormalizePeak(loud, 0.5f);
    EXPECT_FLOAT_EQ(loud[1], -0.5f);
    EXPECT_FLOAT_EQ(loud[2], 0.25f);
    std::vector<float> silence(4, 0.0f);
    // Silence has a peak of 0, and scaling by 0.5 / 0 would turn the samples into NaN.
    engine::NormalizePeak(silence, 0.5f);
    EXPECT_EQ(silence, std::vector<float>(4, 0.0f));
}

TEST(AudioClipTest, ALazyClipKnowsItsLengthAtOnceAndMakesItsSamplesOnceOnFirstRead) {
    struct Case {
        const char* name;
        int extra;  // samples the maker adds beyond the frames it was given (negative: removes)
    };
    for (const Case c : {Case{"exact", 0}, Case{"longer", 7}, Case{"shorter", -40}}) {
        int calls = 0;
        // 250 frames at 1000 Hz give the 0.25 s expected below, known without calling the maker.
        const engine::AudioClip clip("Lazy", 1000, 250, [&](std::vector<float>& samples) {
            ++calls;
            EXPECT_EQ(samples.size(), 250u);
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = 0.001f * static_cast<float>(i);
            // Leaves the maker's buffer at 250, 257 or 210 samples; the clip must still hold the
            // 250 it announced.
            samples.resize(static_cast<size_t>(250 + c.extra), 0.5f);
        });
        EXPECT_FLOAT_EQ(clip.length(), 0.25f) << c.name;
        EXPECT_EQ(clip.samples(), 250) << c.name;
        EXPECT_FALSE(clip.made()) << c.name;
        EXPECT_EQ(calls, 0) << c.name;
        ASSERT_EQ(clip.data().size(), 250u) << c.name;
        // A second read of data(), so the count of 1 below proves that the samples were kept.
        // Sample 100 is 0.001 * 100 = 0.1, whatever was added or cut at the end.
        EXPECT_FLOAT_EQ(clip.data()[100], 0.1f) << c.name;
        EXPECT_TRUE(clip.made()) << c.name;
        EXPECT_EQ(calls, 1) << c.name;
    }
}

TEST(AudioClipsTest, KnowsTheBuiltInClipsAndTakesNewOnesByName) {
    EXPECT_EQ(engine::AudioClips::Find("Nope"), nullptr);
    const auto first = engine::SynthTone("Test Beep", 880.0f, 0.1f);
    const auto second = engine::SynthTone("Test Beep", 660.0f, 0.1f);
    engine::AudioClips::Register(first);
    engine::AudioClips::Register(second);
    // The later clip takes over the name, though each keeps a serial of its own.
    EXPECT_EQ(engine::AudioClips::Find("Test Beep"), second);
    EXPECT_NE(first->serial(), second->serial());
    const auto names = engine::AudioClips::Names();
    for (const char* name : {"Chime", "Plip", "Swell", "Test Beep", "Thud"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

}  // namespace
