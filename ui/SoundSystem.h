#pragma once
// The game's music and sound effects: one looping music player that keeps its track when the
// same one is asked for again, overlapping one-shot effects, and a guard that lets one clip
// start at most once per short window however many hits, deaths or magics ask for it.
#include <map>
#include <string>
#include <vector>

#include "core/ILateStart.h"
#include "core/Singletons.h"
#include "engine/platform/IAudio.h"
#include "engine/scene/Component.h"
#include "ui/SoundBank.h"

namespace bw {

/// The sound service of a scene (a scene singleton). Clips are sound names (SoundBank).
class SoundSystem : public engine::Component,
                    public ILateStart,
                    public SimpleStaticMono<SoundSystem> {
 public:
  static constexpr float Long_Delay_Seconds = 0.1f;
  static constexpr int Short_Delay_Fixed_Steps = 2;

  explicit SoundSystem(engine::IAudio* audio = nullptr);

  bool bgmOn = true;
  bool fxOn = true;
  std::string defaultButtonSound = "ButtonClick";
  std::string homeBgm = "MusicHome";
  std::string normalBattleBgm = "MusicBattle";
  std::string bossBattleBgm = "MusicBoss";
  std::string advancedBattleBgm = "MusicAdvanced";
  std::string resultSound = "Result";
  std::string successSound = "Success";
  std::string failedSound = "Failed";
  std::string upgradeSound = "Upgrade";
  std::string dieSound = "Death";
  std::string levelUpSound = "LevelUp";
  std::string manaPotionSound = "ManaPotion";
  std::vector<std::string> enemyHitSounds{"Hit", "EnemyHit2", "EnemyHit3"};
  std::string enemyHitCriSound = "CriticalHit";
  // Per magic (index = magic number - 1): cast, impact and child-strike sounds.
  std::vector<std::string> attackSounds;
  std::vector<float> attackVolumes;
  std::vector<std::string> attackSounds2;
  std::vector<float> attackVolumes2;
  std::vector<std::string> attackSounds3;
  std::vector<float> attackVolumes3;
  /// Guarded plays of each clip still inside their window.
  std::map<std::string, int> duplicateAudioCounts;

  /// Takes the switches from the saved profile.
  void LateStart() override { RefreshSoundOnOff(); }
  void RefreshSoundOnOff();
  void RefreshBgmOnOf();
  void RefreshFxOnOff();

  /// Plays the music player when music is on, else stops it.
  void PlayBgm();
  /// Switches the track only when it differs from the current one, sets the volume, and
  /// starts it unless it already plays (stops it when music is off). Empty clips are ignored.
  void PlayBgm(const std::string& clip, float volume);
  void StopBgm();
  /// Plays the clip once over other effects, when effects are on.
  void PlayOneShot(const std::string& clip, float volume);
  /// A one-shot that is dropped while the same clip is inside its window (0.1 s with
  /// `longDelay`, else two physics steps).
  void PlayNotDuplicateOneShot(const std::string& clip, float volume, bool longDelay);
  void PlayDefaultButtonSound(float volume);
  void PlayEnemyNormalHitSound(float volume);
  void PlayEnemyHitCriSound(float volume);
  void PlayLevelUpSound(float volume);
  void PlayManaPotionSound(float volume);
  void PlayDieSound(float volume);
  void PlayAttackSound(int num, bool longDelay);
  void PlayAttackSound2(int num, bool longDelay);
  void PlayAttackSound3(int num, bool longDelay);

  void SetAudio(engine::IAudio* audio);
  SoundBank& Bank() { return bank_; }

  // What the players hold (they are kept even when no device is there).
  const std::string& CurrentBgm() const { return bgmClip_; }
  bool BgmPlaying() const { return bgmPlaying_; }
  float BgmVolume() const { return bgmVolume_; }
  /// How often the music player started a track from its beginning.
  int BgmStarts() const { return bgmStarts_; }
  /// One-shots started of `clip`, and of every clip.
  int PlayCount(const std::string& clip) const;
  int TotalPlays() const { return totalPlays_; }

 protected:
  void OnDisable() override;

 private:
  engine::Routine ReleaseGuard(std::string clip, bool longDelay);
  void PlayGuardedElement(const std::vector<std::string>& clips, const std::vector<float>& volumes,
                          int num, bool longDelay);
  void StartMusic();

  SoundBank bank_;
  std::string bgmClip_;
  float bgmVolume_ = 1.0f;
  bool bgmPlaying_ = false;
  int bgmStarts_ = 0;
  std::map<std::string, int> playCounts_;
  int totalPlays_ = 0;
};

}  // namespace bw
