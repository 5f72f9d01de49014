/*
 * Leads a new player from the language choice to the terms agreement and on to the first tutorial
 * popup, using two profile flags to know what is still open. OpenFirstRunViews opens at most one
 * view per call; the language view calls it again after a choice that changes nothing, while a
 * changed language goes through SettingView, which saves and reloads the scene. The notice and
 * lock views stand apart from this chain: callers open them with a text.
 */
#include "services/settings/FirstRunViews.h"

#include "services/settings/SettingView.h"
#include "ui/Localization.h"
#include "ui/PopupView.h"

namespace bw {

void LanguageView::BindLayout(LayoutBinder& b) {
  BaseViewStatic<LanguageView>::BindLayout(b);
  b.Component("koreanButton", koreanButton);
  b.Component("englishButton", englishButton);
  engine::Ref<engine::Component> self(this);
  const std::pair<engine::Button*, int32_t> choices[] = {
      {koreanButton.Get(), rules::Language_Korean}, {englishButton.Get(), rules::Language_English}};
  for (const auto& choice : choices) {
    const int32_t code = choice.second;
    AddClick(*choice.first, [self, code] {
      if (auto* v = static_cast<LanguageView*>(self.Get())) v->ButtonSelect(code);
    });
  }
}

void LanguageView::ButtonSelect(int num) {
  Close();
  UserInfoDataBase& profile = context.Profile();
  // Set before ButtonLanguage, which saves the profile when the language changes: set later, the
  // saved record would lack the flag and the choice would be asked again after the reload.
  profile.languageSelectClear = true;
  const int32_t before = profile.language;
  if (SettingView* settings = SettingView::Inst()) {
    settings->ButtonLanguage(num);
  } else {
    rules::ChooseLanguage(profile, num);
  }
  // The same language reloads nothing: the agreement comes next in this scene.
  if (profile.language == before) OpenFirstRunViews(profile);
}

void AgreeView::BindLayout(LayoutBinder& b) {
  BaseViewStatic<AgreeView>::BindLayout(b);
  b.Component("agreeButton", agreeButton);
  b.Component("termsButton", termsButton);
  b.Component("privacyButton", privacyButton);
  engine::Ref<engine::Component> self(this);
  AddClick(*agreeButton, [self] {
    if (auto* v = static_cast<AgreeView*>(self.Get())) v->ButtonAgree();
  });
  AddClick(*termsButton, [] {
    if (SettingView* s = SettingView::Inst()) s->ButtonTermsOfUse();
  });
  AddClick(*privacyButton, [] {
    if (SettingView* s = SettingView::Inst()) s->ButtonPrivacyPolicy();
  });
}

void AgreeView::ButtonAgree() {
  Close();
  UserInfoDataBase& profile = context.Profile();
  profile.agreeClear = true;
  if (!profile.IsShowTutorialNum(Tutorial_Number)) {
    if (PopupView* popup = context.Popups()) popup->OpenTextPopup(Translate("Tutorial-1"));
    profile.AddShowedTutoralNum(Tutorial_Number);
  }
}

void NoticePopupView::BindLayout(LayoutBinder& b) {
  BaseViewEscapeStatic<NoticePopupView>::BindLayout(b);
  b.Component("displayText", displayText);
  b.Component("buttonImage", buttonImage);
  b.Component("closeButton", closeButton);
  engine::Ref<engine::Component> self(this);
  AddClick(*closeButton, [self] {
    if (auto* v = static_cast<NoticePopupView*>(self.Get())) v->Close();
  });
}

void NoticePopupView::SimpleOpen(const std::string& noticeText, bool isPositive) {
  Open();
  if (displayText) {
    SetText(*displayText, noticeText);
    // Set on each call because the view is reused: after a negative notice the text would
    // otherwise keep that colour for a positive one.
    displayText->color = isPositive ? positiveTextColor : negativeTextColor;
  }
}

void LockView::BindLayout(LayoutBinder& b) {
  BaseViewStatic<LockView>::BindLayout(b);
  b.Component("centerText", centerText);
}

void LockView::InitOpen(const std::string& text) {
  Open();
  if (centerText) SetText(*centerText, text);
}

// With both flags false this opens the language view and returns; the agreement waits for the next
// call. If there is no LanguageView, the test falls through to the agreement. False means that
// nothing was opened, whatever the flags say.
bool OpenFirstRunViews(const UserInfoDataBase& profile) {
  if (!profile.languageSelectClear) {
    if (LanguageView* v = LanguageView::Inst()) {
      v->Open();
      return true;
    }
  }
  if (!profile.agreeClear) {
    if (AgreeView* v = AgreeView::Inst()) {
      v->Open();
      return true;
    }
  }
  return false;
}

}  // namespace bw
