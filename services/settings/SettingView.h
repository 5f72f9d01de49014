#pragma once
// The settings screen: music, effects, damage numbers, weapon display and the 16:9 picture as
// on/off pairs, the four language buttons, and the terms, privacy and review links.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/ILateStart.h"
#include "engine/PreferenceStore.h"
#include "rules/Settings.h"
#include "services/settings/LinkOpener.h"
#include "ui/BaseViewEscapeStatic.h"
#include "ui/ScreenContext.h"

namespace bw {

/// The addresses the settings screen opens.
struct SettingLinks {
  std::string termsOfUse;
  std::string privacyPolicy;
  std::string store;
};

/// The settings screen; a back-key view.
class SettingView : public BaseViewEscapeStatic<SettingView>, public ILateStart {
 public:
  static constexpr const char* Camera_Resolution_Key = "CameraResulutionOn";
  static constexpr const char* Restart_Notice = "게임을 완전히 껐다 키면 적용됩니다.";
  static constexpr const char* No_Browser_Notice = "브라우저를 열 수 없습니다.";

  using OnOffButtons = std::array<engine::Ref<engine::Button>, 2>;  ///< [0] on, [1] off
  OnOffButtons soundFxOnOffButtons;
  OnOffButtons bgmOnOffButtons;
  OnOffButtons damageTextOnOffButtons;
  OnOffButtons weaponOnOffButtons;  ///< [0] hides the weapons
  OnOffButtons cameraResolutionButtons;
  /// Korean, English, Thai, Japanese.
  std::array<engine::Ref<engine::Button>, 4> languageButtons;
  engine::Ref<engine::Button> closeButton;

  /// Records and popups (null members: the scene's).
  ScreenContext context;
  /// The device's preference store (null: the records' store).
  engine::IPreferenceStore* preferences = nullptr;
  SettingLinks links;
  /// Starts the browser (replaced by tests); empty answer on success.
  std::function<std::string(const std::string& url)> openLink;
  /// Rebuilds the main scene so every text shows in the new language.
  std::function<void()> reloadMainScene;
  /// Redraws the home hero after the weapon switch changed.
  std::function<void()> refreshHome;
  /// Opens the cloud save screen (set where that screen is built).
  std::function<void()> openSaveView;

  void BindLayout(LayoutBinder& binder) override;
  void LateStart() override { RefreshView(); }
  void Open() override;
  void Close() override;

  void RefreshView();
  void ButtonBgmOnOff(bool onOff);
  void ButtonSoundFxOnOff(bool onOff);
  void ButtonDamageTextOnOff(bool onOff);
  void ButtonWeaponOnOff(bool onOff);
  void ButtonCameraResolution(bool onOff);
  /// Saves the profile and reloads the main scene when the language changes; the language
  /// in use does nothing.
  void ButtonLanguage(int num);
  void ButtonTermsOfUse();
  void ButtonPrivacyPolicy();
  void ButtonReview();
  /// The cloud save screen, over the settings.
  void ButtonOpenSaveView();

  /// Whether the picture option is stored as on.
  bool CameraResolutionOn() const;

 private:
  void SetFlag(rules::SettingFlag flag, bool on);
  void OpenAddress(const std::string& url);
  engine::Routine WatchBrowser();
  engine::IPreferenceStore* Preferences() const;
  void Notice(const std::string& key, bool positive);

  std::unique_ptr<LinkOpener> opener_;
  engine::RoutineHandle watch_;
};

}  // namespace bw
