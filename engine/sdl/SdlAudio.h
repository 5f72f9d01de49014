#pragma once
// Sound through SDL2_mixer: clips are converted once to the device format and kept alive
// beside their chunks; channel 0 is reserved for the looping music.
#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <vector>

#include "engine/platform/IAudio.h"

namespace bw::engine {

/// The SDL_mixer implementation of IAudio. Open() must succeed before use.
class SdlAudio final : public IAudio {
 public:
  SdlAudio() = default;
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  /// Opens the device; false when there is none (the caller then uses silent audio).
  bool Open();

  bool Available() const override { return open; }
  ClipId LoadClip(const PcmClip& clip) override;
  void UnloadClip(ClipId clip) override;
  void PlayOneShot(ClipId clip, float volume) override;
  void PlayMusic(ClipId clip, float volume) override;
  void SetMusicVolume(float volume) override;
  void StopMusic() override;
  bool MusicPlaying() const override;
  ClipId MusicClip() const override { return music; }
  void SetMasterVolume(float volume) override;
  float MasterVolume() const override { return master; }
  void SetMuted(bool on) override;
  bool Muted() const override { return muted; }

 private:
  struct Clip {
    std::vector<Uint8> buffer;  // device-format samples; the chunk points into it
    Mix_Chunk* chunk = nullptr;
  };
  void ApplyMaster();

  bool open = false;
  int deviceRate = 0;
  Uint16 deviceFormat = 0;
  int deviceChannels = 0;
  std::map<ClipId, Clip> clips;
  ClipId nextClip = 1;
  ClipId music = 0;
  float master = 1.0f;
  bool muted = false;
};

}  // namespace bw::engine
