/*
 * Offers five daily choices and ties their colours, the notice text and the home screen's mark to
 * two profile fields, selectDailyRewardNum and dailyRewardTime. Opening redraws the buttons and
 * starts a routine that counts down on the server clock; once the time is reached, it clears the
 * stored choice and redraws. Choosing goes through the rules first, and only an accepted choice
 * changes the screen and restarts the countdown. The key resets only pass progress and the server
 * time on, two of them with fresh stats.
 */
#include "ui/DailyRewardView.h"

#include <string>

#include "core/ServerTime.h"
#include "rules/DailyReward.h"
#include "ui/ColorSystem.h"
#include "ui/HomeView.h"
#include "ui/PopupView.h"
#include "ui/PurchaseSteps.h"
#include "ui/ScreenText.h"

namespace bw {

namespace {
void SetDailyMark(bool shown) {
  if (HomeView* home = HomeView::Inst()) home->SetDailyMark(shown);
}
}  // namespace

void DailyRewardView::BindLayout(LayoutBinder& b) {
  BaseViewEscapeStatic<DailyRewardView>::BindLayout(b);
  b.Component("timeText", timeText);
  b.Component("closeButton", closeButton);
  for (int n = 1; n <= Choice_Count; ++n) {
    engine::Ref<engine::Image> image;
    b.Component("buttonImage" + std::to_string(n), image);
    // Pushed even when nothing was bound, so index n - 1 keeps meaning choice n.
    buttonImages.push_back(image);
  }
}

void DailyRewardView::Awake() {
  BaseViewEscapeStatic<DailyRewardView>::Awake();
  engine::Ref<engine::Component> self(this);
  auto call = [self](auto fn) {
    // The handlers hold a Ref and look the view up on each click, doing nothing when it gives
    // null.
    return [self, fn] {
      if (auto* v = static_cast<DailyRewardView*>(self.Get())) fn(*v);
    };
  };
  if (closeButton) AddClick(*closeButton, call([](DailyRewardView& v) { v.Close(); }));
  for (int n = 1; n <= static_cast<int>(buttonImages.size()); ++n) {
    engine::Image* image = buttonImages[static_cast<size_t>(n - 1)].Get();
    if (auto* button = image ? image->GetComponent<engine::Button>() : nullptr)
      AddClick(*button, call([n](DailyRewardView& v) { v.ButtonReward(n); }));
  }
}

void DailyRewardView::Open() {
  if (!rules::IsDailyRewardOpen(context.Progress())) {
    if (PopupView* popup = context.Popups()) popup->OpenTextPopup(FindText(Locked_Notice));
    return;
  }
  // Refreshing may still draw a choice of an earlier day as taken; the countdown started next
  // clears it and redraws.
  BaseViewEscapeStatic<DailyRewardView>::Open();
  RefreshView();
  RestartCountdown();
  SetDailyMark(false);
}

void DailyRewardView::Close() {
  BaseViewEscapeStatic<DailyRewardView>::Close();
  StopCountdown();
}

void DailyRewardView::RefreshView() {
  const ColorSystem* colors = ColorSystem::Inst();
  if (colors == nullptr) return;
  // 0 means no choice is stored. Otherwise all the buttons take the disabled colour, not just the
  // chosen one.
  const bool open = context.Profile().selectDailyRewardNum == 0;
  for (const auto& image : buttonImages) {
    if (image) SetColor(*image, colors->GetActiveColorLightBlue(open));
  }
}

void DailyRewardView::ButtonReward(int num) {
  UserInfoDataBase& profile = context.Profile();
  const StatSheet stats = context.BuildStats();
  if (!rules::ChooseDailyReward(profile, context.Progress(), num, &stats, ServerTime::UtcTime))
    return;
  if (PopupView* popup = context.Popups()) popup->OpenTextPopup(FindText(Reset_Notice));
  RefreshView();
  // The running routine worked out its end time when it started, so it must be restarted to follow
  // a changed dailyRewardTime.
  RestartCountdown();
  SavePurchase();
}

void DailyRewardView::CheckAllowRewarding() {
  SetDailyMark(rules::AllowDailyReward(context.Profile(), ServerTime::UtcTime));
}

void DailyRewardView::RestartCountdown() {
  StopCountdown();
  countdown_ = StartCoroutine(Countdown());
}

void DailyRewardView::StopCountdown() {
  if (countdown_) StopCoroutine(countdown_);
  countdown_ = {};
  // A routine stopped midway doesn't reach its own last line, so the flag is cleared here.
  counting_ = false;
}

engine::Routine DailyRewardView::Countdown() {
  counting_ = true;
  const DateTime next = rules::NextDailyRewardTime(context.Profile().dailyRewardTime);
  // When the time has already passed, the loop is skipped and the choice is opened without a wait.
  while (next > ServerTime::UtcTime) {
    if (timeText)
      SetText(*timeText,
              rules::DailyCountdownText(FindText(Time_Left_Key), next, ServerTime::UtcTime));
    co_await engine::WaitSeconds(1.0f);
  }
  if (timeText) SetText(*timeText, FindText(Open_Notice));
  context.Profile().selectDailyRewardNum = 0;
  RefreshView();
  counting_ = false;
}

void DailyRewardView::BossKeyReset() {
  const StatSheet stats = context.BuildStats();
  rules::BossKeyReset(context.Progress(), &stats, ServerTime::UtcTime);
}

void DailyRewardView::DevildomInvasionKeyReset() {
  rules::DevildomInvasionKeyReset(context.Progress(), ServerTime::UtcTime);
}

void DailyRewardView::BossRushMoney2KeyReset() {
  rules::BossRushMoney2KeyReset(context.Progress(), ServerTime::UtcTime);
}

void DailyRewardView::BossRushMoeny3KeyReset() {
  rules::BossRushMoeny3KeyReset(context.Progress(), ServerTime::UtcTime);
}

void DailyRewardView::PortalBossKeyReset() {
  rules::PortalBossKeyReset(context.Progress(), ServerTime::UtcTime);
}

void DailyRewardView::AllKeyReset() {
  const StatSheet stats = context.BuildStats();
  rules::AllKeyReset(context.Progress(), &stats, ServerTime::UtcTime);
}

}  // namespace bw
