#pragma once
// The game's sound clips by name, synthesised and handed to the audio backend on first use.
// When the backend reaches no device (headless runs) nothing is rendered, so sound costs
// nothing there.
#include <map>
#include <string>

#include "engine/platform/IAudio.h"

namespace bw {

/// Clip names -> backend clips, loaded lazily.
class SoundBank {
 public:
  SoundBank() = default;
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;
  ~SoundBank();

  /// Switches to another backend (null: none); clips of the old one are released.
  void SetAudio(engine::IAudio* audio);
  engine::IAudio* Audio() const { return audio_; }
  /// Whether sound reaches a device.
  bool Audible() const { return audio_ != nullptr && audio_->Available(); }
  /// The backend clip of `name`, rendered and loaded on first use; 0 when nothing is audible
  /// or the name is unknown.
  engine::ClipId Clip(const std::string& name);
  /// Whether a sound of that name exists.
  static bool Known(const std::string& name);
  /// Clips loaded so far.
  size_t LoadedCount() const { return clips_.size(); }

 private:
  void Release();

  engine::IAudio* audio_ = nullptr;
  std::map<std::string, engine::ClipId> clips_;
};

}  // namespace bw
