#pragma once
// The sound interface every backend implements: clips from in-memory samples, one-shot
// effects that overlap, one looping music track, a global volume and a mute switch.
#include <cstdint>

#include "engine/audio/Pcm.h"

namespace bw::engine {

/// A handle for a loaded clip; 0 is "no clip".
using ClipId = uint32_t;

/// Audio output. Volumes run from 0 to 1 and are clamped.
class IAudio {
 public:
  virtual ~IAudio() = default;

  /// Whether sound reaches a device (false on the headless backend or without a device).
  virtual bool Available() const = 0;
  /// Keeps a copy of the samples converted for the device; 0 when the clip is empty.
  virtual ClipId LoadClip(const PcmClip& clip) = 0;
  virtual void UnloadClip(ClipId clip) = 0;
  /// Plays the clip once, overlapping whatever else plays.
  virtual void PlayOneShot(ClipId clip, float volume) = 0;
  /// Loops the clip as music, replacing the music that played before.
  virtual void PlayMusic(ClipId clip, float volume) = 0;
  virtual void SetMusicVolume(float volume) = 0;
  virtual void StopMusic() = 0;
  virtual bool MusicPlaying() const = 0;
  /// The clip the music player holds (kept after StopMusic), 0 when none.
  virtual ClipId MusicClip() const = 0;
  /// Scales everything that plays.
  virtual void SetMasterVolume(float volume) = 0;
  virtual float MasterVolume() const = 0;
  virtual void SetMuted(bool muted) = 0;
  virtual bool Muted() const = 0;
};

}  // namespace bw::engine
