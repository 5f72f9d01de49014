/*
 * Shows the player's options and carries out each press. An on/off press goes through a click
 * handler to a Button method, which changes the profile or the preference store and repaints the
 * buttons from the stored values. Links go to OpenAddress, which starts the browser opener and a
 * routine that polls it until its watch time is over. Closing the view stops that routine but
 * keeps the opener and its list of children.
 */
#include "services/settings/SettingView.h"

#include <iostream>

#include "core/DataBaseRegistry.h"
#include "core/UserDataBase.h"
#include "engine/time/Routine.h"
#include "ui/ColorSystem.h"
#include "ui/Localization.h"
#include "ui/PopupView.h"
#include "ui/SoundSystem.h"

namespace bw {
namespace {

void Paint(engine::Button* button, bool active) {
  if (button == nullptr) return;
  auto* image = button->Object().GetComponent<engine::Image>();
  ColorSystem* colors = ColorSystem::Inst();
  if (image == nullptr || colors == nullptr) return;
  image->color = colors->GetActiveColorLightBlue(active);
}

// The off button gets the inverse, so with value false pair[0] is painted inactive and pair[1]
// active.
void PaintPair(SettingView::OnOffButtons& pair, bool value) {
  Paint(pair[0].Get(), value);
  Paint(pair[1].Get(), !value);
}

}  // namespace

void SettingView::BindLayout(LayoutBinder& b) {
  BaseViewEscapeStatic<SettingView>::BindLayout(b);
  b.Component("closeButton", closeButton);
  engine::Ref<engine::Component> self(this);
  auto view = [self] { return static_cast<SettingView*>(self.Get()); };
  struct Pair {
    const char* field;
    OnOffButtons* buttons;
    void (SettingView::*press)(bool);
  };
  // Each row ties a layout field to its buttons and its handler, so a new switch needs one more
  // row. The loop below binds "bgmOnOffButtons:0" as on and "bgmOnOffButtons:1" as off.
  const Pair pairs[] = {
      {"soundFxOnOffButtons", &soundFxOnOffButtons, &SettingView::ButtonSoundFxOnOff},
      {"bgmOnOffButtons", &bgmOnOffButtons, &SettingView::ButtonBgmOnOff},
      {"damageTextOnOffButtons", &damageTextOnOffButtons, &SettingView::ButtonDamageTextOnOff},
      {"weaponOnOffButtons", &weaponOnOffButtons, &SettingView::ButtonWeaponOnOff},
      {"cameraResolutionButtons", &cameraResolutionButtons, &SettingView::ButtonCameraResolution}};
  for (const Pair& p : pairs) {
    for (int i = 0; i < 2; ++i) {
      b.Component(std::string(p.field) + ":" + std::to_string(i), (*p.buttons)[i]);
      const bool on = i == 0;
      // The member pointer is copied into the handler because the table of pairs ends with this
      // method.
      AddClick(*(*p.buttons)[i], [view, press = p.press, on] {
        if (SettingView* v = view()) (v->*press)(on);
      });
    }
  }
  for (size_t i = 0; i < languageButtons.size(); ++i) {
    b.Component("languageButtons:" + std::to_string(i), languageButtons[i]);
    // The button order must match Language_Codes: index i is used for both here and in
    // RefreshView.
    const int code = rules::Language_Codes[i];
    AddClick(*languageButtons[i], [view, code] {
      if (SettingView* v = view()) v->ButtonLanguage(code);
    });
  }
  engine::Ref<engine::Button> terms, privacy, review, save;
  b.Component("termsButton", terms);
  b.Component("privacyButton", privacy);
  b.Component("reviewButton", review);
  b.Component("saveButton", save);
  AddClick(*save, [view] {
    if (SettingView* v = view()) v->ButtonOpenSaveView();
  });
  AddClick(*terms, [view] {
    if (SettingView* v = view()) v->ButtonTermsOfUse();
  });
  AddClick(*privacy, [view] {
    if (SettingView* v = view()) v->ButtonPrivacyPolicy();
  });
  AddClick(*review, [view] {
    if (SettingView* v = view()) v->ButtonReview();
  });
  AddClick(*closeButton, [view] {
    if (SettingView* v = view()) v->Close();
  });
}

void SettingView::Open() {
  BaseViewEscapeStatic<SettingView>::Open();
  RefreshView();
}

void SettingView::Close() {
  BaseViewEscapeStatic<SettingView>::Close();
  // The browser watch is this view's timed routine: closing stops it.
  StopAllCoroutines();
  // OpenAddress starts a watch only when this handle is empty, so a stale one would leave later
  // links unwatched.
  watch_ = {};
}

engine::IPreferenceStore* SettingView::Preferences() const {
  return preferences != nullptr ? preferences : DataBaseRegistry::Store();
}

bool SettingView::CameraResolutionOn() const {
  engine::IPreferenceStore* store = Preferences();
  // A missing key reads as 0, so the option is off until 1 has been stored.
  return store != nullptr && store->GetInt(Camera_Resolution_Key, 0) == 1;
}

void SettingView::RefreshView() {
  const UserInfoDataBase& p = context.Profile();
  PaintPair(bgmOnOffButtons, p.soundBgmOn);
  PaintPair(soundFxOnOffButtons, p.soundEffectOn);
  PaintPair(damageTextOnOffButtons, p.showDamageText);
  PaintPair(weaponOnOffButtons, p.hideWeapon);
  PaintPair(cameraResolutionButtons, CameraResolutionOn());
  for (size_t i = 0; i < languageButtons.size(); ++i)
    Paint(languageButtons[i].Get(), p.language == rules::Language_Codes[i]);
}

void SettingView::SetFlag(rules::SettingFlag flag, bool on) {
  rules::SetSettingFlag(context.Profile(), flag, on);
  RefreshView();
}

void SettingView::ButtonBgmOnOff(bool onOff) {
  // The profile flag changes first, so the sound system refreshes with the new value in place.
  SetFlag(rules::SettingFlag::Bgm, onOff);
  if (SoundSystem* s = SoundSystem::Inst()) s->RefreshBgmOnOf();
}

void SettingView::ButtonSoundFxOnOff(bool onOff) {
  SetFlag(rules::SettingFlag::SoundFx, onOff);
  if (SoundSystem* s = SoundSystem::Inst()) s->RefreshFxOnOff();
}

void SettingView::ButtonDamageTextOnOff(bool onOff) {
  SetFlag(rules::SettingFlag::DamageText, onOff);
}

void SettingView::ButtonWeaponOnOff(bool onOff) {
  // On means the weapons are hidden; the home hero is redrawn once the flag is set.
  SetFlag(rules::SettingFlag::HideWeapon, onOff);
  if (refreshHome) refreshHome();
}

void SettingView::ButtonCameraResolution(bool onOff) {
  if (engine::IPreferenceStore* store = Preferences()) {
    store->SetInt(Camera_Resolution_Key, onOff ? 1 : 0);
    store->Flush();
  }
  RefreshView();
  Notice(Restart_Notice, true);
}

void SettingView::ButtonLanguage(int num) {
  UserInfoDataBase& profile = context.Profile();
  if (!rules::ChooseLanguage(profile, num)) return;
  // The reloaded scene loads the profile again, so it is saved and flushed first. The flush goes
  // to the records' store and not to Preferences(), which may point elsewhere.
  UserDataBase<UserInfoDataBase>::Save(profile);
  if (engine::IPreferenceStore* store = DataBaseRegistry::Store()) store->Flush();
  if (reloadMainScene) reloadMainScene();
}

void SettingView::ButtonTermsOfUse() { OpenAddress(links.termsOfUse); }
void SettingView::ButtonPrivacyPolicy() { OpenAddress(links.privacyPolicy); }
void SettingView::ButtonOpenSaveView() {
  if (openSaveView) openSaveView();
}

void SettingView::ButtonReview() { OpenAddress(links.store); }

void SettingView::OpenAddress(const std::string& url) {
  std::string error;
  if (openLink) {
    error = openLink(url);
  } else {
    if (!opener_) opener_ = std::make_unique<LinkOpener>();
    error = opener_->Open(url);
    // One routine watches every child of opener_, so a second link opened during a watch starts no
    // second routine.
    if (error.empty() && !watch_) watch_ = StartCoroutine(WatchBrowser());
  }
  if (!error.empty()) {
    std::clog << "settings: " << url << ": " << error << "\n";
    Notice(No_Browser_Notice, false);
  }
}

engine::Routine SettingView::WatchBrowser() {
  // A child started at 100.0 that exits with code 3 at 100.3 is found by the poll near 100.5: the
  // notice shows, the entry is erased, and the loop ends if no other child is watched.
  while (opener_ && opener_->Watching()) {
    co_await engine::WaitSeconds(0.25f);
    if (opener_->PollFailures(SteadySeconds()) > 0) Notice(No_Browser_Notice, false);
  }
  // Reaps children that ended since the last poll; their watch time is over, so the count is
  // ignored.
  if (opener_) opener_->PollFailures(SteadySeconds());
  watch_ = {};
}

void SettingView::Notice(const std::string& key, bool positive) {
  // The notice constants are Korean texts that serve as keys for Translate.
  if (PopupView* popup = context.Popups()) popup->OpenTextPopup(Translate(key), positive);
}

}  // namespace bw
