/*
 * Runs the invasion screen on top of the invasion rules: the buttons change the stage data or the
 * profile, and the Refresh methods write the result back into texts, icons and tints. BindLayout
 * finds most buttons by name under the panel and joins them to methods. Open passes a gate, renews
 * the stat sheet that later rewards use, and starts a routine that updates the keys each second
 * until Close stops it. Starting a battle closes the screen first. Subjugation pays into the
 * shared rewards list, saves, and then shows that list.
 */
#include "ui/DevildomInvasionView.h"

#include "core/EnumTraits.h"
#include "core/ServerTime.h"
#include "data/DevildomFormulas.h"
#include "engine/scene/Scene.h"
#include "rules/InvasionKeys.h"
#include "rules/InvasionRewards.h"
#include "rules/StageRewards.h"
#include "save/DataBaseRoot.h"
#include "ui/AdventureLinks.h"
#include "ui/ColorSystem.h"
#include "ui/Localization.h"
#include "ui/PopupView.h"
#include "ui/SpriteSystem.h"
#include "ui/ViewButtons.h"

namespace bw {

namespace {

// Takes null so that a result of Find can be passed straight in; a button without an image is left
// alone.
void Tint(engine::Button* button, engine::Color c) {
  if (button == nullptr) return;
  if (engine::Image* image = ButtonImage(*button)) SetColor(*image, c);
}

/// The invasion bosses' icons follow the eighteen adventure bosses.
constexpr int64_t Boss_Icon_Offset = 18;

std::string BonusText(const Farcount::BigDouble& percent) {
  return Translate(EnumName(StatType::MagicPowerPer3)) + " +" + percent.ToDisplayText() + "%";
}

}  // namespace

void DevildomInvasionView::BindLayout(LayoutBinder& b) {
  BaseViewEscapeStatic<DevildomInvasionView>::BindLayout(b);
  b.Component("normalMPowerText", normalMPowerText);
  b.Component("bossMPowerText", bossMPowerText);
  b.Component("normalHighStageNumText", normalHighStageNumText);
  b.Component("normalStageNumText", normalStageNumText);
  b.Component("normalStageLevelText", normalStageLevelText);
  b.Component("normalKeyCountText", normalKeyCountText);
  b.Component("normalKeyAddTimeText", normalKeyAddTimeText);
  b.Object("battleSettingPopup", battleSettingPopup);
  b.Object("bossRootTrans", bossRootTrans);
  b.Object("panelRootTrans", panelRootTrans);
  b.Component("closeButton", closeButton);
  engine::Ref<engine::Component> self(this);
  auto with = [self](std::function<void(DevildomInvasionView&)> fn) {
    // Each handler goes through a Ref, so a click does nothing once the view can no longer be
    // reached.
    return [self, fn = std::move(fn)] {
      if (auto* v = static_cast<DevildomInvasionView*>(self.Get())) fn(*v);
    };
  };
  AddClick(*closeButton, with([](DevildomInvasionView& v) { v.Close(); }));
  // Find searches below panelRootTrans, so that object must be bound before this is used. A name
  // that is not found is skipped, leaving that button without a handler.
  auto bind = [&](const std::string& name, std::function<void(DevildomInvasionView&)> fn) {
    if (engine::Button* button = Find(name)) AddClick(*button, with(std::move(fn)));
  };
  bind("ButtonLeft", [](DevildomInvasionView& v) { v.ButtonLeft(); });
  bind("ButtonRight", [](DevildomInvasionView& v) { v.ButtonRight(); });
  bind("ButtonNormalBattleStart", [](DevildomInvasionView& v) { v.ButtonNormalBattleStart(); });
  bind("ButtonShowRank", [](DevildomInvasionView& v) { v.ButtonShowRank(); });
  bind("ButtonInfo", [](DevildomInvasionView& v) { v.ButtonInfo(); });
  bind("ButtonShowBattleSetting", [](DevildomInvasionView& v) { v.ButtonShowBattleSetting(); });
  bind("ButtonAutoPotion", [](DevildomInvasionView& v) { v.ButtonAutoPotion(); });
  bind("ButtonAttackSpeed:0", [](DevildomInvasionView& v) { v.ButtonAttackSpeed(false); });
  bind("ButtonAttackSpeed:1", [](DevildomInvasionView& v) { v.ButtonAttackSpeed(true); });
  for (int idx : {1, 2}) {
    bind("ButtonSubjugationViewTypeSelectAll:" + std::to_string(idx),
         [idx](DevildomInvasionView& v) { v.ButtonSubjugationViewTypeSelectAll(idx); });
  }
  // Emptied first so that binding again doesn't append a second set of titles.
  bossNameTexts.clear();
  for (int64_t n = 1; n <= rules::InvasionBossCount(); ++n) {
    const std::string name = "ButtonBossStageSelect:" + std::to_string(n);
    bind(name, [n](DevildomInvasionView& v) { v.ButtonBossStageSelect(n); });
    engine::GameObject* row = bossRootTrans ? bossRootTrans->Find(name) : nullptr;
    engine::Text* title = row != nullptr ? FindBelow<engine::Text>(*row, "Title") : nullptr;
    // A missing title is stored as null to keep the positions in step: RefreshView takes entry i
    // as boss i + 1.
    bossNameTexts.push_back(title);
  }
}

// Walks the panel's buttons on every call and returns the first with exactly this name, or null
// when the panel or the name is missing. Callers have to allow for null.
engine::Button* DevildomInvasionView::Find(const std::string& name) const {
  if (!panelRootTrans) return nullptr;
  for (engine::Button* button : panelRootTrans->GetComponentsInChildren<engine::Button>(true)) {
    if (button->Object().Name() == name) return button;
  }
  return nullptr;
}

void DevildomInvasionView::ShowHint(std::string_view key) {
  // An outcome without a notice gives an empty key, and then no popup is opened.
  if (key.empty()) return;
  if (PopupView* popup = context.Popups()) popup->OpenTextPopup(Translate(key));
}

void DevildomInvasionView::Open() {
  const rules::Outcome gate = rules::CanOpenInvasion(context.Progress());
  if (!gate) {
    ShowHint(gate.notice);
    return;
  }
  BaseViewEscapeStatic<DevildomInvasionView>::Open();
  maxKeyCount = rules::Invasion_Max_Key_Count;
  AdventureLinks* links = AdventureLinks::Inst();
  // The linked refresh is preferred when it is set; otherwise the sheet is built from the context.
  // Subjugation and AddReward use this copy, so stat changes made while the screen stays open
  // don't reach them.
  allStats =
      links != nullptr && links->refreshAllStats ? links->refreshAllStats() : context.BuildStats();
  if (battleSettingPopup) battleSettingPopup->SetActive(false);
  RefreshView();
  // Opening twice without closing would otherwise leave two timers running, with a handle to only
  // the newer one.
  StopKeyTimer();
  keyTimer_ = StartCoroutine(KeyTimer());
  if (context.Progress().devildomInvasionStageData().clearStageNum == 0) {
    ShowHint(LocKey("InvasionHint-2"));
  }
}

void DevildomInvasionView::Close() {
  BaseViewEscapeStatic<DevildomInvasionView>::Close();
  StopKeyTimer();
}

engine::Routine DevildomInvasionView::KeyTimer() {
  keyTimerRunning_ = true;
  while (true) {
    // Keys are brought up to date before the texts are made, so the count and the countdown
    // describe the same state. The first pass comes before any wait. The loop has no end of its
    // own; StopKeyTimer ends it.
    RefreshAllKeyCount();
    RefreshKeyTime();
    co_await engine::WaitSeconds(1.0f);
  }
}

void DevildomInvasionView::StopKeyTimer() {
  if (keyTimer_) StopCoroutine(keyTimer_);
  keyTimer_ = {};
  keyTimerRunning_ = false;
}

void DevildomInvasionView::ButtonLeft() {
  // The selection lives in the progress data, not in the view, so it is still there when the
  // screen is opened again. The rule decides how far it can move.
  rules::SelectPreviousStage(context.Progress().devildomInvasionStageData());
  RefreshView();
}

void DevildomInvasionView::ButtonRight() {
  rules::SelectNextStage(context.Progress().devildomInvasionStageData());
  RefreshView();
}

void DevildomInvasionView::ButtonNormalBattleStart() {
  auto& d = context.Progress().devildomInvasionStageData();
  const rules::Outcome start = rules::CanStartInvasionStage(d);
  if (!start) {
    ShowHint(start.notice);
    return;
  }
  // Closing comes first so that the key timer is stopped before the battle is entered. The chosen
  // stage can still be read afterwards, because d refers to the progress data and not to the view.
  Close();
  AdventureLinks::EnterBattle(battleSystemType(), BattleModeType::Normal, AreaType::Forest,
                              StageLevelType::Level1, d.selectStageNum);
}

void DevildomInvasionView::ButtonBossStageSelect(int64_t idx) {
  // Boss numbers start at 1, so 0 and anything above the boss count are ignored. Unlike the normal
  // start, this path doesn't ask CanStartInvasionStage.
  if (idx < 1 || idx > rules::InvasionBossCount()) return;
  Close();
  AdventureLinks::EnterBattle(battleSystemType(), BattleModeType::Boss, AreaType::Forest,
                              StageLevelType::Level1, idx);
}

void DevildomInvasionView::ButtonShowRank() {
  if (showRank) {
    showRank();
  } else {
    ShowHint(Rank_Notice_Key);
  }
}

void DevildomInvasionView::ButtonInfo() { ShowHint(LocKey("InvasionHint-2")); }

void DevildomInvasionView::ButtonShowBattleSetting() {
  if (!battleSettingPopup) return;
  const bool open = !battleSettingPopup->ActiveSelf();
  battleSettingPopup->SetActive(open);
  // Tints are redrawn only on opening; while the popup is open, the option buttons redraw them
  // themselves.
  if (open) RefreshAutoOptionView();
}

void DevildomInvasionView::ButtonAutoPotion() {
  UserInfoDataBase& info = context.Profile();
  info.autoManaPotionDevildom = !info.autoManaPotionDevildom;
  RefreshAutoOptionView();
}

void DevildomInvasionView::ButtonAttackSpeed(bool fast) {
  // Both speed buttons write the same flag, so exactly one of the two is drawn as enabled, and
  // pressing the enabled one again changes nothing.
  context.Profile().autoAttackFastDevildom = fast;
  RefreshAutoOptionView();
}

void DevildomInvasionView::RefreshAutoOptionView() {
  ColorSystem* colors = ColorSystem::Inst();
  if (colors == nullptr) return;
  const UserInfoDataBase& info = context.Profile();
  Tint(Find("ButtonAutoPotion"), colors->GetToggleButtonColorBlue(info.autoManaPotionDevildom));
  Tint(Find("ButtonAttackSpeed:0"),
       colors->GetToggleButtonColorGreen(!info.autoAttackFastDevildom));
  Tint(Find("ButtonAttackSpeed:1"), colors->GetToggleButtonColorGreen(info.autoAttackFastDevildom));
}

void DevildomInvasionView::ButtonSubjugationViewTypeSelectAll(int idx) {
  // Cleared before paying so that the popup lists this subjugation alone. A refused attempt
  // therefore leaves the list empty as well.
  rewards.clear();
  const rules::InvasionSubjugationResult result = rules::SubjugateInvasion(
      context.Profile(), context.Progress(), rewards, idx, allStats, GetScene().Random());
  if (!result.outcome) {
    ShowHint(result.outcome.notice);
    return;
  }
  AdventureLinks* links = AdventureLinks::Inst();
  if (links != nullptr && links->refreshMoneys) links->refreshMoneys();
  // Saved once the rules have paid and before the rewards are shown, so the stored data already
  // holds what the popup lists.
  DataBaseRoot::SaveUserDataAll();
  RefreshView();
  RefreshKeyTime();
  AdventureLinks::ShowRewards(rewards, battleSystemType(), context.Popups());
}

void DevildomInvasionView::AddReward(int64_t stageIdx) {
  // Adds to whatever `rewards` already holds; a caller that wants one clear by itself must empty
  // the list first.
  rules::PayInvasionStage(context.Profile(), rewards, BattleModeType::Normal, stageIdx, 0, allStats,
                          GetScene().Random());
}

void DevildomInvasionView::AddMoney(MoneyType moneyType, const Farcount::BigDouble& amount) {
  rules::AddMoney(context.Profile(), rewards, moneyType, amount);
}

void DevildomInvasionView::RefreshView() {
  auto& d = context.Progress().devildomInvasionStageData();
  SetText(*normalHighStageNumText,
          Translate(LocKey("최고 도달 단계")) + " : " + std::to_string(d.clearStageNum));
  SetText(*normalStageNumText, std::to_string(d.selectStageNum));
  SetText(*normalStageLevelText,
          "Lv." + DevildomFormulas::CalculateDevildomEnemyLevel(
                      battleSystemType(), BattleModeType::Normal, d.selectStageNum, 0)
                      .ToString());
  SetText(*normalMPowerText, BonusText(rules::InvasionStageBonus(d)));
  const std::string invasion = Translate(LocKey("Invasion"));
  const std::string boss = Translate(LocKey("Boss"));
  for (size_t i = 0; i < bossNameTexts.size(); ++i) {
    const auto n = static_cast<int64_t>(i + 1);
    // A boss's level is computed from its number and its clear count, while the stage level above
    // passes 0 as the last argument.
    const int64_t clears = d.GetBossData(n).clearCount;
    const std::string level = DevildomFormulas::CalculateDevildomEnemyLevel(
                                  battleSystemType(), BattleModeType::Boss, n, clears)
                                  .ToString();
    if (engine::Text* title = bossNameTexts[i]) {
      // Boss 2 with 5 clears reads as the two translated words, then "2 - 5", with the level in
      // brackets on a second line.
      SetText(*title, invasion + " " + boss + " " + std::to_string(n) + " - " +
                          std::to_string(clears) + "\n(Lv." + level + ")");
    }
    if (SpriteSystem* sprites = SpriteSystem::Inst()) {
      engine::GameObject* row =
          bossRootTrans ? bossRootTrans->Find("ButtonBossStageSelect:" + std::to_string(n))
                        : nullptr;
      if (row != nullptr) {
        // Boss 1 takes "Boss_19" and boss 2 "Boss_20". When no sprite comes back, the icon already
        // in the layout stays.
        if (Sprite icon = sprites->GetUIIcon("Boss_" + std::to_string(Boss_Icon_Offset + n))) {
          if (auto* image = FindBelow<engine::Image>(*row, "Icon"))
            SetSprite(*image, std::move(icon));
        }
      }
    }
  }
  SetText(*bossMPowerText, BonusText(rules::InvasionBossBonus(d)));
}

void DevildomInvasionView::RefreshAllKeyCount() {
  rules::RefreshInvasionKeys(context.Progress().devildomInvasionStageData());
}

void DevildomInvasionView::RefreshKeyTime() {
  // Only formats the current state against the server clock. Callers that need new keys counted
  // run RefreshAllKeyCount first.
  const rules::KeyTexts t =
      rules::InvasionKeyTexts(context.Progress().devildomInvasionStageData(), ServerTime::UtcTime);
  SetText(*normalKeyCountText, t.keys);
  SetText(*normalKeyAddTimeText, t.countdown);
}

}  // namespace bw
