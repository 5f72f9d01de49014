/*
 * Renders sounds to PCM clips and checks them by measuring samples, not by comparing with stored
 * audio. The presets are held to limits on loudness and length, while small hand-built designs
 * test one property each: pitch, loop length, and the empty case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/Synth.h"

namespace bw::engine {
namespace {

int Peak(const PcmClip& clip) {
  int peak = 0;
  // Widened to int before taking the absolute value, because 32768 does not fit in int16_t.
  for (int16_t s : clip.samples) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

TEST(SynthTest, EveryPresetIsAudibleAndDoesNotClip) {
  for (SoundPreset p : AllSoundPresets()) {
    SCOPED_TRACE(std::string(SoundPresetName(p)));
    PcmClip clip = RenderPreset(p, 22050);
    ASSERT_FALSE(clip.Empty());
    EXPECT_EQ(clip.channels, 1);
    int peak = Peak(clip);
    EXPECT_GT(peak, 3000);
    // A peak of exactly 32767 is refused as well, since a clipped sample would sit there.
    EXPECT_LT(peak, 32767);
    double seconds = clip.DurationSeconds();
    if (IsMusicPreset(p)) {
      EXPECT_GT(seconds, 6.0);
    } else {
      EXPECT_LT(seconds, 1.5);
    }
    // Names must lead back to their own preset, so two presets sharing a name would fail here.
    EXPECT_EQ(SoundPresetByName(SoundPresetName(p)), p);
  }
  EXPECT_EQ(SoundPresetByName("NoSuchSound"), std::nullopt);
}

TEST(SynthTest, RenderingIsDeterministic) {
  EXPECT_EQ(RenderPreset(SoundPreset::Explosion).samples,
            RenderPreset(SoundPreset::Explosion).samples);
}

TEST(SynthTest, SineHasItsFrequency) {
  SoundDesign d;
  SynthVoice v;
  v.freqStart = v.freqEnd = 441.0f;
  v.hold = 1.0f;
  v.env = {0, 0, 1, 0};
  d.voices = {v};
  PcmClip clip = RenderSound(d, 44100);
  int crossings = 0;
  for (size_t i = 1; i < clip.samples.size(); ++i) {
    // Counts upward crossings only, one per cycle, so a one-second clip gives the frequency
    // directly: about 441.
    if (clip.samples[i - 1] < 0 && clip.samples[i] >= 0) ++crossings;
  }
  EXPECT_NEAR(crossings, 441, 2);
}

TEST(SynthTest, LoopIsExactlyItsLengthAndWrapsTails) {
  SoundDesign d;
  d.length = 0.5f;
  d.loop = true;
  SynthVoice v;
  // The voice holds from 0.45 s to 0.65 s in a loop of 0.5 s. The 0.15 s that stick out are 1500
  // samples at 10000 Hz, enough to fill the 1000 samples examined below once wrapped to the start.
  v.start = 0.45f;
  v.hold = 0.2f;  // rings past the end of the loop
  v.env = {0, 0, 1, 0.05f};
  d.voices = {v};
  PcmClip clip = RenderSound(d, 10000);
  EXPECT_EQ(clip.samples.size(), 5000u);
  int early = 0;
  for (size_t i = 0; i < 1000; ++i) early = std::max(early, std::abs(int(clip.samples[i])));
  EXPECT_GT(early, 1000);  // the tail came round to the start
}

TEST(SynthTest, EmptyDesignGivesAnEmptyClip) { EXPECT_TRUE(RenderSound({}).Empty()); }

}  // namespace
}  // namespace bw::engine
