/*
 * Runs the SDL audio backend without sound hardware, by choosing SDL's own test drivers through
 * environment variables. One test checks the state that the audio calls leave behind, and the
 * other lets SDL write the mixed output to a file and looks for audible samples in it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>
#include <vector>

#include "SdlTestSupport.h"
#include "engine/audio/Synth.h"

namespace bw::engine {
namespace {

TEST(SdlAudioTest, OpensOnTheDummyDriverAndPlays) {
  // Must be set before the backend is made, because SDL reads the driver name when it opens audio.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto backend = testing_sdl::MakeBackend(true);
  ASSERT_TRUE(backend);
  IAudio& audio = backend->Audio();
  ASSERT_TRUE(audio.Available());
  ClipId coin = audio.LoadClip(RenderPreset(SoundPreset::Coin));
  ClipId music = audio.LoadClip(RenderPreset(SoundPreset::MusicHome, 22050));
  // Zero means that no clip was loaded.
  ASSERT_NE(coin, 0u);
  ASSERT_NE(music, 0u);
  audio.PlayOneShot(coin, 0.7f);
  audio.PlayMusic(music, 0.5f);
  EXPECT_TRUE(audio.MusicPlaying());
  EXPECT_EQ(audio.MusicClip(), music);
  audio.SetMuted(true);
  EXPECT_TRUE(audio.Muted());
  audio.StopMusic();
  EXPECT_FALSE(audio.MusicPlaying());
  audio.UnloadClip(coin);
  audio.PlayOneShot(coin, 1.0f);  // gone: ignored
}

TEST(SdlAudioTest, DiskDriverReceivesTheSynthesisedSamples) {
  std::string path = ::testing::TempDir() + "bw_audio_out.raw";
  // Removes the output of an earlier run, so old samples cannot satisfy the checks.
  std::remove(path.c_str());
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
  {
    auto backend = testing_sdl::MakeBackend(true);
    ASSERT_TRUE(backend);
    ASSERT_TRUE(backend->Audio().Available());
    ClipId hit = backend->Audio().LoadClip(RenderPreset(SoundPreset::Explosion));
    backend->Audio().PlayOneShot(hit, 1.0f);
    // Playback runs in the background, so the test waits for part of the sound to be written. The
    // backend is then destroyed at the end of the block, before the file is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
  }
  // The environment outlasts this test, so later ones in the process are put back on the dummy
  // driver.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 1000u);
  int loud = 0;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    // Joins two bytes, low byte first, into a signed 16-bit sample: 0x34 and 0x12 give 0x1234. The
    // casts through uint8_t keep a negative char from spreading its sign into the high byte.
    auto s = int16_t(uint16_t(uint8_t(bytes[i])) | uint16_t(uint8_t(bytes[i + 1]) << 8));
    if (std::abs(int(s)) > 1000) ++loud;
  }
  EXPECT_GT(loud, 1000);
}

}  // namespace
}  // namespace bw::engine
