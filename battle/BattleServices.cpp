/*
 * Chooses between the caller's service and a file-wide default, so users of these accessors need
 * no null checks. The defaults are shared by all BattleServices objects. The stats member has no
 * fallback here, as IStatSource has no do-nothing version.
 */
#include "battle/BattleServices.h"

#include "battle/SoundSystemBattleSound.h"

namespace bw {

namespace {
IBattleDisplay noDisplay;
IPopupService noPopups;
SoundSystemBattleSound noSound;  // the scene's sound system, when there is one
ILocalization noLocalization;
IPowerSaving noPowerSaving;
}  // namespace

IBattleDisplay& BattleServices::Display() const { return display ? *display : noDisplay; }
IPopupService& BattleServices::Popups() const { return popups ? *popups : noPopups; }
IBattleSound& BattleServices::Sound() const { return sound ? *sound : noSound; }
const ILocalization& BattleServices::Localization() const {
  return localization ? *localization : noLocalization;
}
IPowerSaving& BattleServices::PowerSaving() const {
  return powerSaving ? *powerSaving : noPowerSaving;
}

}  // namespace bw
