/*
 * Maps each setting switch to its profile field and accepts only offered language codes.
 * GetSettingFlag and FlagOf hold the same mapping, once for reading a const profile and once as a
 * writable reference, so the two must change together.
 */
#include "rules/Settings.h"

#include <algorithm>
#include <iterator>

namespace bw::rules {
namespace {

bool& FlagOf(UserInfoDataBase& profile, SettingFlag flag) {
  switch (flag) {
    case SettingFlag::Bgm:
      return profile.soundBgmOn;
    case SettingFlag::SoundFx:
      return profile.soundEffectOn;
    case SettingFlag::DamageText:
      return profile.showDamageText;
    // Falls to the shared return below, which also covers values outside the enum.
    case SettingFlag::HideWeapon:
      break;
  }
  return profile.hideWeapon;
}

}  // namespace

bool GetSettingFlag(const UserInfoDataBase& profile, SettingFlag flag) {
  switch (flag) {
    case SettingFlag::Bgm:
      return profile.soundBgmOn;
    case SettingFlag::SoundFx:
      return profile.soundEffectOn;
    case SettingFlag::DamageText:
      return profile.showDamageText;
    case SettingFlag::HideWeapon:
      break;
  }
  return profile.hideWeapon;
}

void SetSettingFlag(UserInfoDataBase& profile, SettingFlag flag, bool on) {
  FlagOf(profile, flag) = on;
}

bool IsOfferedLanguage(int32_t code) {
  return std::find(std::begin(Language_Codes), std::end(Language_Codes), code) !=
         std::end(Language_Codes);
}

bool ChooseLanguage(UserInfoDataBase& profile, int32_t code) {
  // Choosing the current language again counts as no change, which spares the caller a save and a
  // text rebuild.
  if (!IsOfferedLanguage(code) || profile.language == code) return false;
  profile.language = code;
  return true;
}

}  // namespace bw::rules
