/*
 * Decides when music and effects play, and leaves the clips to a SoundBank. Music runs on one
 * remembered track and the flag bgmPlaying_, which keeps repeated requests from restarting it.
 * Effects end in PlayOneShot; some first pass a per-clip guard that swallows repeats until a
 * routine, or hiding the object, opens it again.
 */
#include "ui/SoundSystem.h"

#include "engine/audio/GameSounds.h"
#include "engine/scene/Scene.h"
#include "engine/time/Routine.h"
#include "save/UserInfoDataBase.h"

namespace bw {

namespace {
constexpr int Magic_Count = 10;
// Volumes of the magic sounds: casts, impacts, child strikes.
constexpr float Cast_Volume = 0.6f;
constexpr float Impact_Volume = 0.7f;
constexpr float Child_Volume = 0.6f;
}  // namespace

SoundSystem::SoundSystem(engine::IAudio* audio) {
  bank_.SetAudio(audio);
  for (int m = 1; m <= Magic_Count; ++m) {
    attackSounds.push_back(engine::MagicSoundName(m, engine::MagicSoundKind::Cast));
    attackVolumes.push_back(Cast_Volume);
    attackSounds2.push_back(engine::MagicSoundName(m, engine::MagicSoundKind::Impact));
    attackVolumes2.push_back(Impact_Volume);
    // Only the magics with child strikes (4, 8 and 10) have a third sound.
    const bool child = m == 4 || m == 8 || m == 10;
    // The empty name keeps index m - 1 in step with magic m, and the play methods ignore it.
    attackSounds3.push_back(child ? engine::MagicSoundName(m, engine::MagicSoundKind::Child)
                                  : std::string());
    attackVolumes3.push_back(Child_Volume);
  }
}

void SoundSystem::SetAudio(engine::IAudio* audio) {
  bank_.SetAudio(audio);
  if (bgmPlaying_) {
    // The new backend has no music running yet. With the flag still set, PlayBgm would take the
    // track as playing and do nothing.
    bgmPlaying_ = false;
    PlayBgm();
  }
}

void SoundSystem::RefreshSoundOnOff() {
  RefreshBgmOnOf();
  RefreshFxOnOff();
}

void SoundSystem::RefreshBgmOnOf() {
  bgmOn = UserInfoDataBase::Inst().soundBgmOn;
  PlayBgm();
}

void SoundSystem::RefreshFxOnOff() { fxOn = UserInfoDataBase::Inst().soundEffectOn; }

void SoundSystem::StartMusic() {
  if (bgmClip_.empty()) return;
  // Set even without a backend or a usable clip, so that a later SetAudio knows to start the
  // track.
  bgmPlaying_ = true;
  ++bgmStarts_;
  if (engine::IAudio* audio = bank_.Audio()) {
    if (engine::ClipId id = bank_.Clip(bgmClip_)) audio->PlayMusic(id, bgmVolume_);
  }
}

void SoundSystem::StopBgm() {
  bgmPlaying_ = false;
  if (engine::IAudio* audio = bank_.Audio()) audio->StopMusic();
}

void SoundSystem::PlayBgm() {
  if (!bgmOn) {
    StopBgm();
  } else if (!bgmPlaying_) {
    StartMusic();
  }
}

void SoundSystem::PlayBgm(const std::string& clip, float volume) {
  if (clip.empty()) return;
  if (clip != bgmClip_) {
    // A new track starts from its beginning; the same track goes on where it is.
    if (bgmPlaying_) StopBgm();
    bgmClip_ = clip;
  }
  // Track and volume are kept even while music is off, so RefreshBgmOnOf can start them when it is
  // switched on.
  bgmVolume_ = volume;
  if (engine::IAudio* audio = bank_.Audio()) audio->SetMusicVolume(volume);
  PlayBgm();
}

void SoundSystem::PlayOneShot(const std::string& clip, float volume) {
  if (!fxOn || clip.empty()) return;
  // Counts requests that pass the switch, whether or not a device plays them.
  ++playCounts_[clip];
  ++totalPlays_;
  if (engine::IAudio* audio = bank_.Audio()) {
    if (engine::ClipId id = bank_.Clip(clip)) audio->PlayOneShot(id, volume);
  }
}

void SoundSystem::PlayNotDuplicateOneShot(const std::string& clip, float volume, bool longDelay) {
  if (!fxOn || clip.empty()) return;
  // The first call raises the count from 0 to 1; further calls for this clip return until the
  // guard is back at 0.
  int& count = duplicateAudioCounts[clip];
  if (count != 0) return;
  ++count;
  PlayOneShot(clip, volume);
  if (Object().ActiveInHierarchy()) {
    StartCoroutine(ReleaseGuard(clip, longDelay));
  } else {
    count = 0;  // no routine can run on a hidden object: the guard would never open again
  }
}

// The clip name is taken by value because the routine outlives the call that started it.
engine::Routine SoundSystem::ReleaseGuard(std::string clip, bool longDelay) {
  if (longDelay) {
    co_await engine::WaitSeconds(Long_Delay_Seconds);
  } else {
    for (int i = 0; i < Short_Delay_Fixed_Steps; ++i) co_await engine::WaitFixedStep();
  }
  auto it = duplicateAudioCounts.find(clip);
  // The count may already have been reset to 0. Going to -1 would keep the guard shut, since the
  // test is for exactly 0.
  if (it != duplicateAudioCounts.end() && it->second > 0) --it->second;
}

void SoundSystem::OnDisable() {
  // Hiding stops the routines that would open the guards; open them now.
  for (auto& [clip, count] : duplicateAudioCounts) count = 0;
}

void SoundSystem::PlayDefaultButtonSound(float volume) { PlayOneShot(defaultButtonSound, volume); }

void SoundSystem::PlayEnemyNormalHitSound(float volume) {
  if (enemyHitSounds.empty()) return;
  const int n = static_cast<int>(enemyHitSounds.size());
  const int i = GetScene().Random().Range(0, n);
  // The second sound in the list is played 0.2 quieter: a volume of 0.7 becomes 0.5.
  const float v = i == 1 ? volume - 0.2f : volume;
  PlayNotDuplicateOneShot(enemyHitSounds[static_cast<size_t>(i)], v, false);
}

// Not guarded, unlike the normal hit, so quick repeats can overlap.
void SoundSystem::PlayEnemyHitCriSound(float volume) { PlayOneShot(enemyHitCriSound, volume); }
void SoundSystem::PlayLevelUpSound(float volume) {
  PlayNotDuplicateOneShot(levelUpSound, volume, false);
}
void SoundSystem::PlayManaPotionSound(float volume) {
  PlayNotDuplicateOneShot(manaPotionSound, volume, false);
}
void SoundSystem::PlayDieSound(float volume) { PlayNotDuplicateOneShot(dieSound, volume, false); }

void SoundSystem::PlayGuardedElement(const std::vector<std::string>& clips,
                                     const std::vector<float>& volumes, int num, bool longDelay) {
  // Numbers start at 1, so number 4 reads index 3; numbers outside the list are ignored.
  if (num < 1 || num > static_cast<int>(clips.size())) return;
  const auto k = static_cast<size_t>(num - 1);
  const float volume = k < volumes.size() ? volumes[k] : 1.0f;
  PlayNotDuplicateOneShot(clips[k], volume, longDelay);
}

void SoundSystem::PlayAttackSound(int num, bool longDelay) {
  PlayGuardedElement(attackSounds, attackVolumes, num, longDelay);
}
void SoundSystem::PlayAttackSound2(int num, bool longDelay) {
  PlayGuardedElement(attackSounds2, attackVolumes2, num, longDelay);
}
// Silent for magics without child strikes: number 5, for example, finds an empty name.
void SoundSystem::PlayAttackSound3(int num, bool longDelay) {
  PlayGuardedElement(attackSounds3, attackVolumes3, num, longDelay);
}

int SoundSystem::PlayCount(const std::string& clip) const {
  // A lookup with find adds no entry for a clip that was never requested.
  auto it = playCounts_.find(clip);
  return it == playCounts_.end() ? 0 : it->second;
}

}  // namespace bw
