/*
 * Runs the boss rush screen, where two rushes, index 1 and 2, stand side by side with their best
 * stage, reward, keys and key countdown. Open checks the gate, fetches the stat sheet and starts a
 * one-second timer that refreshes the keys; Close stops it. The buttons either leave for a battle
 * or claim a reward on the spot. The rules functions decide what is allowed and return a notice
 * for the player when it is not.
 */
#include "ui/BossRushView.h"

#include "core/EnumTraits.h"
#include "core/ServerTime.h"
#include "data/BossRushFormulas.h"
#include "data/GameDataBase.h"
#include "data/StageFormulas.h"
#include "rules/BossRushKeys.h"
#include "rules/BossRushRewards.h"
#include "save/DataBaseRoot.h"
#include "ui/AdventureLinks.h"
#include "ui/ColorSystem.h"
#include "ui/HomeView.h"
#include "ui/Localization.h"
#include "ui/PopupView.h"
#include "ui/SpriteSystem.h"
#include "ui/ViewButtons.h"

namespace bw {

namespace {

// A missing button, or one without an image, is passed over.
void Tint(engine::Button* button, engine::Color c) {
  if (button == nullptr) return;
  if (engine::Image* image = ButtonImage(*button)) SetColor(*image, c);
}

// Any index other than 1 means Money3, so the button handlers turn away everything but 1 and 2
// before they call this.
BossRushType RushOf(int idx) { return idx == 1 ? BossRushType::Money2 : BossRushType::Money3; }

}  // namespace

int32_t BossRushView::maxKeyCount() { return rules::MaxBossRushKeyCount(); }

void BossRushView::BindLayout(LayoutBinder& b) {
  BaseViewEscapeStatic<BossRushView>::BindLayout(b);
  b.Component("highStageNumText", highStageNumText);
  b.Component("rewardText", rewardText);
  b.Component("keyCountText", keyCountText);
  b.Component("keyAddTimeText", keyAddTimeText);
  b.Component("highStageNumText2", highStageNumText2);
  b.Component("rewardText2", rewardText2);
  b.Component("keyCountText2", keyCountText2);
  b.Component("keyAddTimeText2", keyAddTimeText2);
  b.Object("battleSettingPopup", battleSettingPopup);
  b.Component("autoPotionButton", autoPotionButton);
  b.Component("attackSpeedNormalButton", attackSpeedNormalButton);
  b.Component("attackSpeedFastButton", attackSpeedFastButton);
  // The handlers hold a reference and look the view up at each click, so a click that arrives
  // after the view is gone does nothing. The cast holds because the reference was made from this
  // very view.
  engine::Ref<engine::Component> self(this);
  auto with = [self](std::function<void(BossRushView&)> fn) {
    return [self, fn = std::move(fn)] {
      if (auto* v = static_cast<BossRushView*>(self.Get())) fn(*v);
    };
  };
  b.Component("battleSettingButton", battleSettingButton);
  b.Component("battleStartButton", battleStartButton);
  b.Component("battleStartButton2", battleStartButton2);
  b.Component("subjugationButton", subjugationButton);
  b.Component("subjugationButton2", subjugationButton2);
  b.Component("infoButton", infoButton);
  b.Component("closeButton", closeButton);
  // The buttons are dereferenced from here on, so the bindings above have to come first.
  AddClick(*closeButton, with([](BossRushView& v) { v.Close(); }));
  AddClick(*infoButton, with([](BossRushView& v) { v.ButtonInfo(); }));
  AddClick(*battleSettingButton, with([](BossRushView& v) { v.ButtonShowBattleSetting(); }));
  AddClick(*battleStartButton, with([](BossRushView& v) { v.ButtonBattleStart(1); }));
  AddClick(*battleStartButton2, with([](BossRushView& v) { v.ButtonBattleStart(2); }));
  AddClick(*subjugationButton,
           with([](BossRushView& v) { v.ButtonSubjugationViewTypeSelectAll(1); }));
  AddClick(*subjugationButton2,
           with([](BossRushView& v) { v.ButtonSubjugationViewTypeSelectAll(2); }));
  AddClick(*autoPotionButton, with([](BossRushView& v) { v.ButtonAutoPotion(); }));
  AddClick(*attackSpeedNormalButton, with([](BossRushView& v) { v.ButtonAttackSpeed(false); }));
  AddClick(*attackSpeedFastButton, with([](BossRushView& v) { v.ButtonAttackSpeed(true); }));
}

// An empty key shows nothing, so a refusal without a notice stays silent.
void BossRushView::ShowHint(std::string_view key) {
  if (key.empty()) return;
  if (PopupView* popup = context.Popups()) popup->OpenTextPopup(Translate(key));
}

void BossRushView::Open() {
  // The gate comes before the base Open, so a refused screen neither shows nor registers for the
  // back key.
  const rules::Outcome gate = rules::CanOpenBossRush(context.Progress());
  if (!gate) {
    ShowHint(gate.notice);
    return;
  }
  BaseViewEscapeStatic<BossRushView>::Open();
  AdventureLinks* links = AdventureLinks::Inst();
  // The sheet is set before RefreshView, which works out the shown rewards from it. A connected
  // refresh link supplies it; otherwise the context builds one.
  allStats =
      links != nullptr && links->refreshAllStats ? links->refreshAllStats() : context.BuildStats();
  RefreshView();
  // Open can run while the screen is already open; stopping the old timer first keeps just one
  // going.
  StopKeyTimer();
  keyTimer_ = StartCoroutine(KeyTimer());
  // The hint comes back at each opening until the M2 rush has a cleared stage; progress in the
  // other rush makes no difference.
  if (context.Progress().bossRushStageDataM2().clearStageNum == 0)
    ShowHint(LocKey("BossRushHint-2"));
}

void BossRushView::Close() {
  BaseViewEscapeStatic<BossRushView>::Close();
  // Hiding only switches the canvas off, so without this the timer would go on. The back key gets
  // here too, as its action calls the virtual Close.
  StopKeyTimer();
}

engine::Routine BossRushView::KeyTimer() {
  keyTimerRunning_ = true;
  while (true) {
    // Keys are brought up to date before the texts are written, so a key that has just come due
    // shows at once. The loop has no end of its own and runs until it is stopped.
    RefreshAllKeyCount();
    RefreshKeyTime();
    co_await engine::WaitSeconds(1.0f);
  }
}

void BossRushView::StopKeyTimer() {
  // An empty handle is skipped, so this may be called with no timer running. The flag is cleared
  // here because the stopped loop cannot do it.
  if (keyTimer_) StopCoroutine(keyTimer_);
  keyTimer_ = {};
  keyTimerRunning_ = false;
}

void BossRushView::RefreshAllKeyCount() { rules::RefreshBossRushKeys(context.Progress()); }

void BossRushView::RefreshKeyTime() {
  const int32_t cap = maxKeyCount();
  auto show = [&](BossRushType type, engine::Ref<engine::Text>& keys,
                  engine::Ref<engine::Text>& time) {
    const auto& rush = context.Progress().bossRushStageData(type);
    if (keys) SetText(*keys, std::to_string(rush.keyCount) + "/" + std::to_string(cap));
    if (time) {
      // The countdown is the due time minus the server time and shows only below the cap. With a
      // cap of 3, two keys read "2/3" with a countdown, three read "3/3" with an empty one.
      SetText(*time, rush.keyCount < cap ? rules::BossRushKeyTimeText(rush.keyAddTime.ticks -
                                                                      ServerTime::UtcTime.ticks)
                                         : std::string());
    }
  };
  show(BossRushType::Money2, keyCountText, keyAddTimeText);
  show(BossRushType::Money3, keyCountText2, keyAddTimeText2);
}

void BossRushView::RefreshView() {
  const std::string best = Translate(LocKey("최고 도달 단계"));
  auto show = [&](BossRushType type, engine::Ref<engine::Text>& high,
                  engine::Ref<engine::Text>& reward) {
    const int64_t cleared = context.Progress().bossRushStageData(type).clearStageNum;
    if (high) {
      SetText(*high, best + " : " + std::to_string(cleared) + "/" +
                         std::to_string(StageFormulas::GetBossRushMaxStage(type)));
    }
    if (reward) {
      // The amount is the payout for the highest cleared stage, worked out with the sheet taken at
      // Open.
      SetText(*reward, rules::BossRushStagePayout(type, cleared, allStats).amount.ToDisplayText());
    }
  };
  show(BossRushType::Money2, highStageNumText, rewardText);
  show(BossRushType::Money3, highStageNumText2, rewardText2);
  RefreshKeyTime();
}

void BossRushView::ButtonBattleStart(int idx) {
  if (idx != 1 && idx != 2) return;
  const rules::Outcome can = rules::CanStartBossRush(context.Progress(), RushOf(idx));
  if (!can) {
    ShowHint(can.notice);
    return;
  }
  // Closing first stops the timer and takes the screen off the back key before the battle begins.
  // Index 1 then enters as Normal and index 2 as Boss; the other arguments are the same for both.
  Close();
  // A rush always starts at stage 1; the key is spent when its reward is taken.
  AdventureLinks::EnterBattle(battleSystemType(),
                              idx == 2 ? BattleModeType::Boss : BattleModeType::Normal,
                              AreaType::Forest, StageLevelType::Level1, 1);
}

void BossRushView::ButtonShowBattleSetting() {
  const bool open = !battleSettingPopup->ActiveSelf();
  battleSettingPopup->SetActive(open);
  // The colours are set on opening because the options may have changed since they were last
  // drawn.
  if (open) RefreshAutoOptionView();
}

void BossRushView::ButtonAutoPotion() {
  UserBattleDataBase& progress = context.Progress();
  // One flag serves both rushes.
  progress.bRushAutoPotion = !progress.bRushAutoPotion;
  RefreshAutoOptionView();
}

void BossRushView::ButtonAttackSpeed(bool fast) {
  context.Progress().bRushFastSpeed = fast;
  RefreshAutoOptionView();
}

void BossRushView::RefreshAutoOptionView() {
  ColorSystem* colors = ColorSystem::Inst();
  if (colors == nullptr) return;
  const UserBattleDataBase& progress = context.Progress();
  Tint(autoPotionButton.Get(), colors->GetToggleButtonColorBlue(progress.bRushAutoPotion));
  // Both speed buttons read the same flag, one of them negated, so exactly one shows as on.
  Tint(attackSpeedNormalButton.Get(), colors->GetToggleButtonColorGreen(!progress.bRushFastSpeed));
  Tint(attackSpeedFastButton.Get(), colors->GetToggleButtonColorGreen(progress.bRushFastSpeed));
}

void BossRushView::ButtonInfo() { ShowHint(LocKey("BossRushHint-2")); }

// Claims a rush's reward without a battle, then saves and shows what was gained.
void BossRushView::ButtonSubjugationViewTypeSelectAll(int idx) {
  if (idx != 1 && idx != 2) return;
  // Emptied first so that the result lists this claim alone.
  rewards.clear();
  // Up to a second may have passed since the last tick, so keys are refreshed before the rules are
  // asked.
  RefreshAllKeyCount();
  const rules::Outcome done = rules::SubjugateBossRush(context.Profile(), context.Progress(),
                                                       rewards, RushOf(idx), allStats);
  if (!done) {
    ShowHint(done.notice);
    return;
  }
  // The claim works on profile and progress, so both are saved before anything is shown.
  DataBaseRoot::SaveUserDataAll();
  RefreshView();
  AdventureLinks* links = AdventureLinks::Inst();
  if (links != nullptr && links->refreshMoneys) links->refreshMoneys();
  // The result screen is preferred; the return keeps the popups below from showing the same
  // rewards again.
  if (links != nullptr && links->openResultView) {
    links->openResultView(rewards, false, battleSystemType(), true);
    return;
  }
  PopupView* popup = context.Popups();
  SpriteSystem* sprites = SpriteSystem::Inst();
  // The claim is already saved at this point, so without popups it merely goes unannounced.
  if (popup == nullptr) return;
  for (const auto& [type, amount] : rewards) {
    popup->OpenItemRewardPopup(Translate(EnumName(type)), amount,
                               sprites != nullptr ? sprites->GetMoneyIcon(type) : Sprite{}, false);
  }
}

// The index is not checked here: 1 pays the Money2 rush, any other number the Money3 one. The list
// of rewards is not emptied first.
void BossRushView::AddReward(int rushType, int64_t stageIdx) {
  const BossRushType type = RushOf(rushType);
  const rules::Payout p = rules::BossRushStagePayout(type, stageIdx, allStats);
  AddMoney(p.type, p.amount);
}

void BossRushView::AddMoney(MoneyType moneyType, BigDouble amount) {
  // Profile and rewards go in together, so the payment and the list to show come from one call.
  rules::AddMoney(context.Profile(), rewards, moneyType, amount);
}

}  // namespace bw
