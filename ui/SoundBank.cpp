/*
 * Keeps a cache from sound names to the clip ids of one audio backend, filling it on request and
 * emptying it when the backend changes or the bank is destroyed.
 */
#include "ui/SoundBank.h"

#include "engine/audio/GameSounds.h"

namespace bw {

SoundBank::~SoundBank() { Release(); }

void SoundBank::Release() {
  if (audio_ != nullptr) {
    for (const auto& [name, id] : clips_) {
      if (id != 0) audio_->UnloadClip(id);
    }
  }
  clips_.clear();
}

void SoundBank::SetAudio(engine::IAudio* audio) {
  if (audio == audio_) return;
  // Must come before the switch, because the cached ids belong to the old backend.
  Release();
  audio_ = audio;
}

engine::ClipId SoundBank::Clip(const std::string& name) {
  // Nothing is cached while inaudible, so the name is tried again later.
  if (!Audible() || name.empty()) return 0;
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second;
  engine::ClipId id = 0;
  if (auto design = engine::GameSoundDesign(name))
    id = audio_->LoadClip(engine::RenderSound(*design));
  clips_[name] = id;  // unknown names are remembered as "no clip"
  return id;
}

bool SoundBank::Known(const std::string& name) { return engine::GameSoundDesign(name).has_value(); }

}  // namespace bw
