#pragma once
// Audio that plays nothing but keeps its state (clips, music, volumes) so game code and
// tests behave as with a device.
#include <map>

#include "engine/platform/IAudio.h"

namespace bw::engine {

/// The silent audio of the headless backend; also the fallback when no device opens.
class HeadlessAudio final : public IAudio {
 public:
  bool Available() const override { return false; }
  ClipId LoadClip(const PcmClip& clip) override;
  void UnloadClip(ClipId clip) override;
  void PlayOneShot(ClipId clip, float volume) override;
  void PlayMusic(ClipId clip, float volume) override;
  void SetMusicVolume(float volume) override;
  void StopMusic() override { musicPlaying = false; }
  bool MusicPlaying() const override { return musicPlaying; }
  ClipId MusicClip() const override { return music; }
  void SetMasterVolume(float volume) override;
  float MasterVolume() const override { return master; }
  void SetMuted(bool on) override { muted = on; }
  bool Muted() const override { return muted; }

  /// How many one-shots were started (tests use it to see that a sound was asked for).
  int OneShotCount() const { return oneShots; }
  float MusicVolume() const { return musicVolume; }
  double ClipSeconds(ClipId clip) const;

 private:
  std::map<ClipId, double> clips;  // id -> length in seconds
  ClipId nextClip = 1;
  ClipId music = 0;
  bool musicPlaying = false;
  float musicVolume = 1.0f;
  float master = 1.0f;
  bool muted = false;
  int oneShots = 0;
};

}  // namespace bw::engine
