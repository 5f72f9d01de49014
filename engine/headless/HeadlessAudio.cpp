/*
 * Keeps the books of a sound device without making sound; requests to play an unknown clip change
 * nothing.
 */
#include "engine/headless/HeadlessAudio.h"

#include <algorithm>

namespace bw::engine {

ClipId HeadlessAudio::LoadClip(const PcmClip& clip) {
  if (clip.Empty()) return 0;
  // Ids count up from 1 and are not reused, so 0 can stand for no clip.
  ClipId id = nextClip++;
  clips[id] = clip.DurationSeconds();
  return id;
}

void HeadlessAudio::UnloadClip(ClipId clip) {
  clips.erase(clip);
  // Unloading the current music also ends it, so MusicClip does not return an erased id.
  if (music == clip) {
    music = 0;
    musicPlaying = false;
  }
}

void HeadlessAudio::PlayOneShot(ClipId clip, float) {
  if (clips.count(clip) != 0) ++oneShots;
}

void HeadlessAudio::PlayMusic(ClipId clip, float volume) {
  if (clips.count(clip) == 0) return;
  music = clip;
  musicPlaying = true;
  SetMusicVolume(volume);
}

void HeadlessAudio::SetMusicVolume(float volume) { musicVolume = std::clamp(volume, 0.0f, 1.0f); }
void HeadlessAudio::SetMasterVolume(float volume) { master = std::clamp(volume, 0.0f, 1.0f); }

double HeadlessAudio::ClipSeconds(ClipId clip) const {
  auto it = clips.find(clip);
  return it == clips.end() ? 0.0 : it->second;
}

}  // namespace bw::engine
