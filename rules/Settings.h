#pragma once
// The player's settings in the profile: the on/off switches of the settings screen and the
// language choice.
#include <cstdint>

#include "save/UserInfoDataBase.h"

namespace bw::rules {

/// The switches of the settings screen that live in the profile.
enum class SettingFlag { Bgm, SoundFx, DamageText, HideWeapon };

/// System-language codes the settings screen offers, in the order of its buttons.
inline constexpr int32_t Language_Korean = 23;
inline constexpr int32_t Language_English = 10;
inline constexpr int32_t Language_Thai = 36;
inline constexpr int32_t Language_Japanese = 22;
inline constexpr int32_t Language_Codes[] = {Language_Korean, Language_English, Language_Thai,
                                             Language_Japanese};

bool GetSettingFlag(const UserInfoDataBase& profile, SettingFlag flag);
void SetSettingFlag(UserInfoDataBase& profile, SettingFlag flag, bool on);

/// Whether `code` is one of the four offered languages.
bool IsOfferedLanguage(int32_t code);

/// Sets the profile's language. False (nothing changed) when it already is that language or
/// the code is not offered; true when the caller must save the profile and rebuild the texts.
bool ChooseLanguage(UserInfoDataBase& profile, int32_t code);

}  // namespace bw::rules
