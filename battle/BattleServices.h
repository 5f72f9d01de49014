#pragma once
// What the battle needs from the rest of the game, as interfaces with do-nothing versions:
// the battle screen's display, popups, sounds, localized text and the stat sheet. Headless
// runs and tests use the defaults; the screens fill them in.
#include <string>
#include <string_view>

#include "core/BigDouble.h"
#include "core/Enums.h"
#include "data/StatSheet.h"
#include "rules/Rewards.h"

namespace bw {

class EnemyBehavior;

/// A money gain waiting to be shown on the battle screen.
struct MoneyEffectData {
  MoneyType moneyType{};
  Farcount::BigDouble point;
};

/// The displayed parts of the battle screen and the screens the battle opens. Every call is a
/// refresh of what is shown; none changes the battle.
class IBattleDisplay {
 public:
  virtual ~IBattleDisplay() = default;
  /// Recomputes the stat screen's shared stat sheet.
  virtual void RefreshAllStats() {}
  virtual void OpenBattleView() {}
  virtual void CloseBattleView() {}
  virtual void OpenHomeView() {}
  virtual void ResetManaPotion() {}
  virtual void RefreshManaPotion() {}
  virtual void RefreshLevel() {}
  virtual void RefreshExpBar() {}
  virtual void RefreshMpBar() {}
  virtual void RefreshAutoAttack() {}
  virtual void RefreshSkillIcons() {}
  virtual void RefreshPotionText() {}
  virtual void RefreshMoneys() {}
  virtual void SetStageText(const std::string& text) { (void)text; }
  virtual void SetTimeText(const std::string& text) { (void)text; }
  virtual void SetWaveTextVisible(bool visible) { (void)visible; }
  /// Shows the wave text with `text` (the wave modes).
  virtual void SetWaveText(const std::string& text) { (void)text; }
  /// Marks the stage shown as a boss stage (true) or a normal one.
  virtual void SetBossMarkVisible(bool visible) { (void)visible; }
  /// Colours the experience bar for the portal level (true) or the hero level.
  virtual void SetExpBarPortalColor(bool portal) { (void)portal; }
  virtual void ShowMoneyEffect(const MoneyEffectData& data) { (void)data; }
  virtual void ShowLevelUpEffect() {}
  /// A portal wave starts: the dimension rift opens where its enemies come through.
  virtual void ShowRiftEffect() {}
  /// The result screen: the battle's rewards, whether it is a battle result, the system, win.
  virtual void OpenResultView(const rules::Rewards& rewards, bool isBattle,
                              BattleSystemType systemType, bool win) {
    (void)rewards, (void)isBattle, (void)systemType, (void)win;
  }
};

/// Popups shown one at a time (text and title are already localized).
class IPopupService {
 public:
  virtual ~IPopupService() = default;
  virtual void OpenTextPopup(const std::string& text, const std::string& title) {
    (void)text, (void)title;
  }
};

/// Music and sound effects of the battle.
class IBattleSound {
 public:
  virtual ~IBattleSound() = default;
  virtual void PlayBgm(std::string_view name, float volume) { (void)name, (void)volume; }
  virtual void PlayEffect(std::string_view name, float volume) { (void)name, (void)volume; }
};

/// Localized text by key; the key itself when nothing is known.
class ILocalization {
 public:
  virtual ~ILocalization() = default;
  virtual std::string FindLocalizationsText(std::string_view key) const { return std::string(key); }
};

/// The hero's stat sheet, computed fresh on each call.
class IStatSource {
 public:
  virtual ~IStatSource() = default;
  virtual StatSheet GetAllStats() = 0;
};

/// Whether the power-saving mode is on (damage numbers are not shown then).
class IPowerSaving {
 public:
  virtual ~IPowerSaving() = default;
  virtual bool IsPowerSaving() const { return false; }
  virtual void EnableMapSprites() {}
  virtual void EnableEnemySprites() {}
};

/// The services one battle scene uses. Null members fall back to the do-nothing versions
/// (sound falls back to the scene's SoundSystem).
struct BattleServices {
  IBattleDisplay* display = nullptr;
  IPopupService* popups = nullptr;
  IBattleSound* sound = nullptr;
  ILocalization* localization = nullptr;
  IStatSource* stats = nullptr;
  IPowerSaving* powerSaving = nullptr;

  IBattleDisplay& Display() const;
  IPopupService& Popups() const;
  IBattleSound& Sound() const;
  const ILocalization& Localization() const;
  IPowerSaving& PowerSaving() const;
};

}  // namespace bw
