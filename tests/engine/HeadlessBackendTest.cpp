/*
 * Checks the headless backend through the interfaces a game would use: queued input, frames and
 * sound. Each test drives the backend through calls such as PollEvent, Renderer or Audio, then
 * reads the effect back, partly through the headless accessors that expose counts and recorded
 * texts.
 */
#include <gtest/gtest.h>

#include "engine/audio/Synth.h"
#include "engine/headless/HeadlessBackend.h"

namespace bw::engine {
namespace {

TEST(HeadlessBackendTest, DeliversInjectedEventsInOrder) {
  HeadlessBackend backend;
  backend.InjectEvent(InputEvent::Pointer(InputEventType::PointerDown, {10, 20}));
  backend.InjectEvent(InputEvent::Key(InputEventType::KeyDown, "Escape"));
  InputEvent e;
  ASSERT_TRUE(backend.PollEvent(e));
  EXPECT_EQ(e.type, InputEventType::PointerDown);
  EXPECT_EQ(e.position, (Vec2{10, 20}));
  ASSERT_TRUE(backend.PollEvent(e));
  EXPECT_EQ(e.key, "Escape");
  // An empty queue answers false, which is what ends a polling loop.
  EXPECT_FALSE(backend.PollEvent(e));
}

TEST(HeadlessBackendTest, FramesCountDrawsAndRecordTexts) {
  HeadlessBackend backend;
  backend.Headless().RecordTexts(true);
  backend.BeginFrame();
  IRenderer& r = backend.Renderer();
  r.FillCircle({1, 1}, 5, Color::White());
  r.DrawText("마법사", {0, 0, 100, 30}, {});
  backend.EndFrame();
  // The text is recorded apart and does not add to the shape count.
  EXPECT_EQ(backend.Headless().ShapeCount(), 1);
  ASSERT_EQ(backend.Headless().Texts().size(), 1u);
  EXPECT_EQ(backend.Headless().Texts()[0].text, "마법사");
  backend.BeginFrame();
  EXPECT_TRUE(backend.Headless().Texts().empty());
  // Two frames have begun but one has ended, so an open frame is not counted.
  EXPECT_EQ(backend.FrameCount(), 1);
  // Nothing is rasterised, so the capture is empty and saving must fail with a message.
  EXPECT_TRUE(backend.CaptureFrame().Empty());
  std::string error;
  EXPECT_FALSE(backend.SavePng({}, "/tmp/x.png", &error));
  EXPECT_FALSE(error.empty());
}

TEST(HeadlessBackendTest, AudioKeepsItsState) {
  HeadlessBackend backend;
  IAudio& audio = backend.Audio();
  // Id 0 means no clip, and an empty clip gets it.
  EXPECT_EQ(audio.LoadClip({}), 0u);
  ClipId click = audio.LoadClip(RenderPreset(SoundPreset::ButtonClick));
  ClipId music = audio.LoadClip(RenderPreset(SoundPreset::MusicHome, 8000));
  ASSERT_NE(click, 0u);
  audio.PlayOneShot(click, 0.7f);
  audio.PlayOneShot(12345, 1.0f);  // unknown clips are ignored
  EXPECT_EQ(backend.HeadlessSound().OneShotCount(), 1);
  audio.PlayMusic(music, 2.0f);
  EXPECT_TRUE(audio.MusicPlaying());
  EXPECT_EQ(audio.MusicClip(), music);
  EXPECT_FLOAT_EQ(backend.HeadlessSound().MusicVolume(), 1.0f);  // clamped
  audio.StopMusic();
  EXPECT_FALSE(audio.MusicPlaying());
  // Stopping keeps the clip selected; only unloading it below resets the id to 0.
  EXPECT_EQ(audio.MusicClip(), music);
  audio.UnloadClip(music);
  EXPECT_EQ(audio.MusicClip(), 0u);
  audio.SetMasterVolume(-1);
  EXPECT_FLOAT_EQ(audio.MasterVolume(), 0.0f);
}

}  // namespace
}  // namespace bw::engine
