/*
 * Carries one battle from loading to its end. OnLoadBattleSystem picks a mode, empties the field
 * and lets the mode fill it, then switches to Play; from there FixedUpdate drives the mode while
 * battlePlaying is true. The mode, the enemies and the screen share the enemy list, the rewards
 * and battleState held here. A battle ends through OnBattleEnd, which shows the result after a
 * delay, or through ButtonGiveup or OnGoHome, which cut it short. LateStart has to run before the
 * first damage number, since it creates the pool those come from.
 */
#include "battle/BattleView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "battle/BattleModeSystem.h"
#include "battle/BattleTemplates.h"
#include "battle/DamageText.h"
#include "battle/EnemyBehavior.h"
#include "battle/PlayerBehavior.h"
#include "engine/scene/Scene.h"
#include "rules/StageRewards.h"
#include "save/DataBaseRoot.h"
#include "save/UserInfoDataBase.h"
#include "ui/ObjectPool.h"

namespace bw {

using Farcount::BigDouble;

void IRecordSaver::SaveUserDataAll() { DataBaseRoot::SaveUserDataAll(); }

BattleView::BattleView(BattleConfig cfg, BattleServices svc, BattleTemplates& tmpl)
    : config(std::move(cfg)), services(svc), templates(&tmpl) {
  // The values are read from the member because cfg has already been moved from.
  enemyCreateAreaMax = config.enemyCreateAreaMax;
  enemyCreateAreaMin = config.enemyCreateAreaMin;
  maxArea = config.maxArea;
  minArea = config.minArea;
  Hp_Bar_Pool_Name = config.hpBarPoolName;
  Damage_Text_Pool_Name = config.damageTextPoolName;
  Money_Effect_Pool_Name = config.moneyEffectPoolName;
}

void BattleView::LateStart() {
  ObjectPool& pool = *ObjectPool::Inst();
  pool.CreatePool(Hp_Bar_Pool_Name, templates->MakeHpBar());
  pool.CreatePool(Damage_Text_Pool_Name, templates->MakeDamageText());
  pool.CreatePool(Money_Effect_Pool_Name, templates->MakeMoneyEffect());
  // A bullet that was set beforehand is kept; one is made only when the reference is empty.
  if (!servantManaBulletObj) servantManaBulletObj = &templates->MakeManaBullet();
  servantManaBulletObj->SetActive(false);
}

void BattleView::SaveUserDataAll() {
  if (saver != nullptr) {
    saver->SaveUserDataAll();
  } else {
    DataBaseRoot::SaveUserDataAll();
  }
}

BattleModeSystem* BattleView::GetBattleSystem(BattleSystemType systemType) const {
  for (BattleModeSystem* mode : battleModeSystems) {
    if (mode != nullptr && mode->battleSystemType() == systemType) return mode;
  }
  return nullptr;
}

void BattleView::OnLoadBattleSystem(BattleSystemType systemType, BattleModeType modeType,
                                    AreaType areaType, StageLevelType levelType, int64_t stageIdx) {
  BattleModeSystem* mode = GetBattleSystem(systemType);
  // Leaves before anything is changed, so an unknown system does not disturb the present battle.
  if (mode == nullptr) {
    std::fprintf(stderr, "OnLoadBattleSystem: no battle mode for system %d\n",
                 static_cast<int>(systemType));
    return;
  }
  services.Display().RefreshAllStats();
  battleState = BattleStateType::Wait;
  battleSystemType = systemType;
  curBattleModeSystem = mode;

  UserInfoDataBase& info = UserInfoDataBase::Inst();
  // When the selected slot holds a magic still at level 0, the selection moves to the first slot
  // whose magic has a level. If no placed magic has one, the selection stays as it was.
  if (info.GetUpgradeData(UpgradeType::Magic, info.GetPlacedMagicNum(info.lastSelectSlotNum))
          .level == 0) {
    for (const auto& [slot, magic] : info.placedMagics()) {
      if (info.GetUpgradeData(UpgradeType::Magic, magic).level > 0) {
        info.lastSelectSlotNum = slot;
        break;
      }
    }
  }
  services.Display().OpenBattleView();
  // Clearing has to come before OnBattleInit: it hides the map and empties the enemies and
  // rewards, so run later it would wipe out what the mode has just set up.
  ClearBattle();
  curBattleModeSystem->OnBattleInit(modeType, areaType, levelType, stageIdx);

  IBattleDisplay& display = services.Display();
  ResetManaPotion();
  display.RefreshLevel();
  display.RefreshExpBar();
  display.RefreshMpBar();
  display.RefreshAutoAttack();
  curBattleModeSystem->RefreshStageText();
  display.RefreshSkillIcons();
  display.RefreshPotionText();

  // Play is set only once the mode is initialised and the display refreshed; until then the state
  // is Wait.
  battleState = BattleStateType::Play;
  battlePlaying = true;
  display.SetExpBarPortalColor(systemType == BattleSystemType::Portal);
  CreateServant();
  if (!info.IsShowTutorialNum(3)) {
    services.Popups().OpenTextPopup(services.Localization().FindLocalizationsText("Tutorial-3"),
                                    "안내");
    info.AddShowedTutoralNum(3);
  }
}

void BattleView::ClearBattle() {
  // Also cancels a ShowResultView still in its delay, so the result of an old battle cannot open
  // over the next one.
  StopAllCoroutines();
  if (curBattleModeSystem != nullptr) curBattleModeSystem->OnStopRoutines();
  rewards.clear();
  if (engine::GameObject* map = mapObj.Get()) map->SetActive(false);
  if (playerBehavior != nullptr) {
    playerBehavior->ClearPlayer();
    playerBehavior->Object().SetActive(false);
  }
  ClearEnemys();
  // Drops only effects not yet shown; AddMoney paid the amounts when it queued them.
  moneyEffectDatas.clear();
  // The servant is destroyed because CreateServant makes a new one for the next battle, while the
  // mana bullet is a single lasting object and is only hidden.
  if (engine::GameObject* servant = servantObj.Get()) GetScene().Destroy(*servant);
  servantObj.Reset();
  if (engine::GameObject* bullet = servantManaBulletObj.Get()) bullet->SetActive(false);
}

void BattleView::ClearEnemys() {
  // The loop walks enemys itself, so HideWithBar must not add or remove entries; the list is
  // emptied afterwards.
  for (auto it = enemys.rbegin(); it != enemys.rend(); ++it) (*it)->HideWithBar();
  enemys.clear();
  recentNumbers_.clear();
}

void BattleView::CreateServant() {
  if (engine::GameObject* old = servantObj.Get()) GetScene().Destroy(*old);
  servantObj.Reset();
  const int32_t idx = UserInfoDataBase::Inst().equipedServantIdx;
  // Index 0 means no servant is equipped. An index without a template likewise leaves servantObj
  // empty.
  if (idx == 0) return;
  if (const engine::GameObject* t = templates->FindServant(idx)) {
    engine::GameObject& servant = GetScene().Instantiate(*t);
    servant.SetActive(true);
    servantObj = &servant;
  }
}

void BattleView::OnDieEnemy(EnemyBehavior& enemy) {
  // The mode handles the death first, yet the grade is read below, so the mode must leave the
  // enemy object alive. A boss counts towards both achievements.
  if (curBattleModeSystem != nullptr) curBattleModeSystem->OnDieEnemy(enemy);
  UserInfoDataBase& info = UserInfoDataBase::Inst();
  info.AddAchievementCount(AchievementType::KillMonsterCount, BigDouble(1.0));
  if (enemy.monsterGradeType == MonsterGradeType::Boss) {
    info.AddAchievementCount(AchievementType::KillBossCount, BigDouble(1.0));
  }
}

void BattleView::OnBattleEnd(bool win) {
  // A loss leaves endReason alone, so the TimeOver stored by OnStageTimeOver survives until the
  // result screen.
  if (win) endReason = BattleEndReason::Won;
  battleState = BattleStateType::End;
  StartCoroutine(ShowResultView(win));
}

engine::Routine BattleView::ShowResultView(bool win) {
  // battlePlaying stays true during this second, so FixedUpdate keeps showing queued money effects
  // and stepping the mode although battleState is already End.
  co_await engine::WaitSeconds(1.0f);
  services.Display().OpenResultView(rewards, true, curBattleModeSystem->battleSystemType(), win);
  battlePlaying = false;
  SaveUserDataAll();
}

void BattleView::OnStageTimeOver() {
  endReason = BattleEndReason::TimeOver;
  if (playerBehavior == nullptr || playerBehavior->manaShortCasts == 0) return;
  UserInfoDataBase& info = UserInfoDataBase::Inst();
  if (info.IsShowedContentPopup(Cast_Mana_Hint_Key)) return;
  info.AddShowedContentPopup(Cast_Mana_Hint_Key);
  services.Popups().OpenTextPopup(services.Localization().FindLocalizationsText(Cast_Mana_Hint_Key),
                                  "안내");
}

void BattleView::ButtonGiveup() {
  endReason = BattleEndReason::GaveUp;
  battleState = BattleStateType::End;
  // A result screen still waiting to open is cancelled here. The mode's routines are stopped
  // before OnGiveUp, so whatever that call starts is not stopped with them.
  StopAllCoroutines();
  if (curBattleModeSystem != nullptr) {
    curBattleModeSystem->OnStopRoutines();
    curBattleModeSystem->OnGiveUp();
  }
  battlePlaying = false;
}

void BattleView::OnGoHome() {
  battleState = BattleStateType::End;
  ClearBattle();
  services.Display().CloseBattleView();
  services.Display().OpenHomeView();
  battlePlaying = false;
  UserInfoDataBase& info = UserInfoDataBase::Inst();
  // Tutorial 4 appears on the first return home after tutorial 3 was shown in a battle.
  if (info.IsShowTutorialNum(3) && !info.IsShowTutorialNum(4)) {
    services.Popups().OpenTextPopup(services.Localization().FindLocalizationsText("Tutorial-4"),
                                    "안내");
    info.AddShowedTutoralNum(4);
  }
}

void BattleView::AddMoney(MoneyType moneyType, BigDouble point) {
  const BigDouble amount = rules::AddMoney(UserInfoDataBase::Inst(), rewards, moneyType, point);
  // Queues the amount the rule returned, not the requested point, so the effect matches what was
  // paid.
  moneyEffectDatas.push_back({moneyType, amount});
}

engine::Transform& BattleView::GetNearEnemy() const {
  const engine::Vec2 hero = playerBehavior->GetTransform().Position().XY();
  // Starting from the front enemy guarantees a result even if no distance compares below infinity.
  // The hero must exist as well.
  EnemyBehavior* best = enemys.front();
  float bestDistance = std::numeric_limits<float>::infinity();
  for (EnemyBehavior* e : enemys) {
    const float d = engine::Vec2::Distance(e->GetTransform().Position().XY(), hero);
    if (d < bestDistance) {
      bestDistance = d;
      best = e;
    }
  }
  return best->GetTransform();
}

std::vector<EnemyBehavior*> BattleView::GetSuffleEnemysList() const {
  std::vector<EnemyBehavior*> list = enemys;
  engine::IRandom& random = GetScene().Random();
  const int count = static_cast<int>(list.size());
  for (int i = 0; i < count; ++i) {
    // Range has to exclude its upper bound, or j could index one past the end. An empty list draws
    // no random number.
    const int j = random.Range(0, count);
    std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
  }
  return list;
}

void BattleView::ShowDamageText(EnemyBehavior& enemy, const DamageInfo& info) {
  if (services.PowerSaving().IsPowerSaving()) return;
  ObjectPool* pool = ObjectPool::Inst();
  engine::GameObject* obj =
      pool != nullptr ? pool->GetObjIfEmptyToCreate(Damage_Text_Pool_Name) : nullptr;
  if (obj == nullptr) return;
  obj->SetActive(true);
  const float dx = GetScene().Random().Range(-0.2f, 0.2f);
  const engine::Vec3 at = enemy.GetTransform().Position();
  // The row is looked up with the shifted x, where the number will really stand. Row 2 gives 2 *
  // 0.42 = 0.84, so that number appears 0.8 + 0.84 = 1.64 above the enemy's position.
  const float dy = Damage_Text_Row_Units * static_cast<float>(TakeNumberRow(at.x + dx));
  obj->GetTransform().SetPosition(at + engine::Vec3{dx, 0.8f + dy, 0.0f});
  if (auto* text = obj->GetComponent<DamageText>()) text->ShowDamageText(enemy, info);
}

int BattleView::TakeNumberRow(float x) {
  const double now = GetScene().Clock().Time();
  auto expired = [&](const RecentNumber& n) { return now - n.time > Damage_Text_Stack_Seconds; };
  // While times only rise, expired entries form a prefix and the search stops at the first live
  // one. A number from time 10.0 is kept at 10.25 and dropped at 10.35.
  if (recentInTimeOrder_) {
    // In time order (numbers shown from the fixed step and from the frame may break it): the
    // expired ones are the oldest.
    recentNumbers_.erase(recentNumbers_.begin(),
                         std::find_if_not(recentNumbers_.begin(), recentNumbers_.end(), expired));
  } else {
    std::erase_if(recentNumbers_, expired);
  }
  if (recentNumbers_.empty()) recentInTimeOrder_ = true;
  // Must be checked before the new entry is added, as it compares with the last one. An earlier
  // time makes later calls scan the whole list until it has emptied.
  if (!recentNumbers_.empty() && now < recentNumbers_.back().time) recentInTimeOrder_ = false;
  std::array<bool, Damage_Text_Rows> taken{};
  int free = Damage_Text_Rows;
  // Newest first, and no further once every row is taken (a busy field fills them at once).
  for (auto n = recentNumbers_.rbegin(); n != recentNumbers_.rend() && free > 0; ++n) {
    bool& t = taken[static_cast<size_t>(n->row)];
    // Only numbers close by block a row. For x = 5.0, a number at 4.2 in row 0 blocks it (0.8
    // apart), but one at 6.5 in row 1 does not (1.5 apart), so the new number takes row 1.
    if (!t && std::abs(n->x - x) < Damage_Text_Gap_Units) {
      t = true;
      --free;
    }
  }
  int row = -1;
  for (int r = 0; r < Damage_Text_Rows && row < 0; ++r) {
    if (!taken[static_cast<size_t>(r)]) row = r;
  }
  // The turn advances only when all rows are blocked, giving 0, 1, 2, 3, then 0 again.
  if (row < 0) row = numberTurn_++ % Damage_Text_Rows;
  recentNumbers_.push_back({now, x, row});
  return row;
}

void BattleView::ButtonUseManaPotion() {
  // One potion per reset: further presses do nothing until ResetManaPotion clears the flag.
  if (usedManaPotion) return;
  usedManaPotion = true;
  services.Display().RefreshManaPotion();
  if (playerBehavior != nullptr) playerBehavior->OnUseManaPotion();
}

void BattleView::ResetManaPotion() {
  usedManaPotion = false;
  services.Display().ResetManaPotion();
}

void BattleView::RefreshStageText() {
  if (curBattleModeSystem != nullptr) curBattleModeSystem->RefreshStageText();
}

void BattleView::FixedUpdate(float /*dt*/) {
  if (!battlePlaying) return;
  ++playingSteps_;
  // One effect is shown per step, so three gains queued together spread over three steps. Gains
  // the mode adds below wait for the next step.
  if (!moneyEffectDatas.empty()) {
    services.Display().ShowMoneyEffect(moneyEffectDatas.front());
    moneyEffectDatas.erase(moneyEffectDatas.begin());
  }
  if (curBattleModeSystem != nullptr) curBattleModeSystem->OnBattleStep();
}

}  // namespace bw
