/*
 * Drives the hero in battle: derives damage, mana and costs from the stat sheet, casts by touch or
 * timer, and takes in experience. InitBehavior has to run first, as it fetches the battle view and
 * records the other methods read. A cast has two halves: OnThrowSkill checks the delay and pays
 * the mana, then OnThrowSkillEvent takes the skill object from its pool. Damage is worked out
 * ahead for each slot, so a landing hit merely rolls its kind and looks the value up. Level-ups
 * recompute those tables and refresh the display.
 */
#include "battle/PlayerBehavior.h"

#include <string_view>

#include "art/ArtSprite.h"
#include "battle/AnimationEventListeners.h"
#include "battle/BattleModeSystem.h"
#include "battle/BattleTemplates.h"
#include "battle/BattleView.h"
#include "battle/PlayerSkill.h"
#include "data/MagicFormulas.h"
#include "data/PortalStageFormulas.h"
#include "data/StageFormulas.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"
#include "rules/PolymorphPurchase.h"
#include "rules/PortalStages.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"
#include "ui/ObjectPool.h"

namespace bw {

using Farcount::BigDouble;

PlayerBehavior::PlayerBehavior(std::vector<engine::GameObject*> skills,
                               std::vector<engine::GameObject*> others,
                               std::vector<std::string> poolNames,
                               std::vector<std::string> otherPoolNames)
    : skillObjs(std::move(skills)),
      skillObjOthers(std::move(others)),
      poolNames_(std::move(poolNames)),
      otherPoolNames_(std::move(otherPoolNames)) {}

// Stats are held in percent points, and this factor turns 50 into 0.5.
BigDouble PlayerBehavior::Percent() { return BigDouble(0.01f); }

// A stat absent from the sheet counts as zero, so an empty sheet is valid.
BigDouble PlayerBehavior::Stat(StatType statType) const {
  auto it = allStats.find(statType);
  return it == allStats.end() ? BigDouble(0.0, 0) : it->second;
}

void PlayerBehavior::Awake() {
  // The skill objects of the scene become the first members of their pools.
  ObjectPool* pool = ObjectPool::Inst();
  // Objects and pool names are paired by index, and the shorter list ends the loop.
  for (size_t i = 0; pool != nullptr && i < skillObjs.size() && i < poolNames_.size(); ++i) {
    if (skillObjs[i] != nullptr) pool->CreatePool(poolNames_[i], *skillObjs[i]);
  }
  for (size_t i = 0; pool != nullptr && i < skillObjOthers.size() && i < otherPoolNames_.size();
       ++i) {
    if (skillObjOthers[i] != nullptr) pool->CreatePool(otherPoolNames_[i], *skillObjOthers[i]);
  }
  if (auto* e = levelUpEffect.Get()) e->SetActive(false);
  if (auto* e = manaPotionEffect.Get()) e->SetActive(false);
}

void PlayerBehavior::TakeReferences() {
  battleView = BattleView::Inst();
  userInfoDataBase = &UserInfoDataBase::Inst();
  userBattleDataBase = &UserBattleDataBase::Inst();
}

void PlayerBehavior::InitBehavior(bool fastAttack, bool autoPotion) {
  TakeReferences();
  RefreshCostume();
  curAttackElapsedTime = 0.0f;
  curMpRegenElapsedTime = 0.0f;
  manaShortCasts = 0;
  // Stats go first: RefreshMps reads the dimension power from the sheet loaded here.
  CalculateBaseStats();
  RefreshMps();
  if (battleView->battleSystemType == BattleSystemType::Portal) {
    // `maxExp` is the portal level's threshold in portal battles and the hero level's elsewhere.
    maxExp = PortalStageFormulas::CalculatePLevelMaxExp(userBattleDataBase->plevel);
  } else {
    maxExp = StageFormulas::CalculatePlayerMaxExp(userInfoDataBase->level);
  }
  Auto_Attack_Delay_Time = fastAttack ? 0.4f : 1.2f;
  autoManaPotion = autoPotion;
}

void PlayerBehavior::RefreshCostume() {
  if (engine::GameObject* old = spriteRoot.Get()) {
    if (auto* l = old->GetComponentInChildren<PlayerAnimationEventListener>(true))
      l->playerBehavior = nullptr;
    GetScene().Destroy(*old);
  }
  spriteRoot.Reset();
  anim = nullptr;
  UserInfoDataBase& info = *userInfoDataBase;
  const engine::GameObject* form =
      battleView->templates->FindPolymorph(info.equipedPolymorphIdx(), info.equipedPolymorphType);
  if (form != nullptr) {
    engine::GameObject& model = GetScene().Instantiate(*form, &Object());
    model.GetTransform().SetLocalPosition({0, 0, 0});
    model.SetActive(true);
    spriteRoot = &model;
    // A model's second child marks where skills appear; a model with fewer children uses its own
    // position. It is read after the model has been moved onto the hero.
    skillSpawnPosition = model.ChildCount() > 1 ? model.Child(1).GetTransform().Position()
                                                : model.GetTransform().Position();
    anim = model.GetComponentInChildren<engine::Animator>(true);
    if (auto* l = model.GetComponentInChildren<PlayerAnimationEventListener>(true))
      l->playerBehavior = this;
    // The art hero holds its own staff and sword.
    if (auto* art = model.GetComponentInChildren<ArtSprite>(true))
      art->SetShowWeapons(!info.hideWeapon);
  }
  staffSpriteBattle.iconType = info.equipStaffType;
  staffSpriteBattle.iconIdx = info.equipedStaffIdx;
  staffSpriteBattle.rotation = info.equipStaffType == UpgradeType::Staff ? 38.861f : -46.655f;
  swordSpriteBattle.iconType = info.equipSwordType;
  swordSpriteBattle.iconIdx = info.equipedSwordIdx;
  swordSpriteBattle.rotation = info.equipSwordType == UpgradeType::Sword ? -135.0f : -225.0f;
  staffSpriteBattle.visible = swordSpriteBattle.visible = !info.hideWeapon;
  // Forgets what the old model held; otherwise unchanged equipment would make RefreshWeaponLook
  // return early and leave the new model without its weapons.
  shownWeapons_ = {};
  RefreshWeaponLook();
}

void PlayerBehavior::RefreshWeaponLook() {
  if (userInfoDataBase == nullptr) return;
  const UserInfoDataBase& info = *userInfoDataBase;
  const std::array<int32_t, 4> equipped = {
      static_cast<int32_t>(info.equipStaffType), info.equipedStaffIdx,
      static_cast<int32_t>(info.equipSwordType), info.equipedSwordIdx};
  // This runs on each fixed step, so the model is searched only when a type or index has changed.
  if (equipped == shownWeapons_) return;
  shownWeapons_ = equipped;
  if (engine::GameObject* model = spriteRoot.Get()) {
    if (auto* art = model->GetComponentInChildren<ArtSprite>(true))
      art->SetWeaponLook(info.equipStaffType, info.equipedStaffIdx, info.equipSwordType,
                         info.equipedSwordIdx);
  }
}

// Loads the stat sheet and fills the damage tables of the slots. Each kind builds on the one
// before and is rounded up: magic power 200 with a skill damage of 150 gives 300, critical power
// 50 makes that 450, and super-critical power 100 makes it 900. Must run again whenever stats,
// skill levels or placed magic change, as hits read only the tables.
void PlayerBehavior::CalculateBaseStats() {
  allStats = battleView->services.stats != nullptr ? battleView->services.stats->GetAllStats()
                                                   : StatSheet{};
  const BigDouble c = Percent();
  const BigDouble magicPower = Stat(StatType::TotalMagicPower);
  const BigDouble criPower = Stat(StatType::TotalCriPower);
  const BigDouble superCriPower = Stat(StatType::TotalSuperCriPower);
  for (int s = 1; s <= Slot_Count; ++s) {
    const int32_t m = userInfoDataBase->GetPlacedMagicNum(s);
    const int64_t level = userInfoDataBase->GetSelectSkillLevel(m);
    const size_t k = static_cast<size_t>(s - 1);
    skillDamages[k] =
        BigDouble::Ceiling(magicPower * MagicFormulas::CalculateMagicUpgradeDamage(m, level) * c);
    skillCriDamages[k] = BigDouble::Ceiling(skillDamages[k] * (BigDouble(1.0) + criPower * c));
    skillSuperCriDamages[k] =
        BigDouble::Ceiling(skillCriDamages[k] * (BigDouble(1.0) + superCriPower * c));
    // Formatting once here spares doing it for each hit.
    skillDamageTexts[k] = skillDamages[k].ToDisplayText();
    skillCriDamageTexts[k] = skillCriDamages[k].ToDisplayText();
    skillSuperCriDamageTexts[k] = skillSuperCriDamages[k].ToDisplayText();
  }
  maxMp = Stat(StatType::TotalMana);
  // Recalculating also refills the mana, which is how a level-up restores it.
  curMp = maxMp;
  // The amount for one regeneration tick: 1000 mana with a regeneration of 2 gives 20.
  mpRegen = Stat(StatType::TotalMana) * Stat(StatType::ManaRegen) * c;
}

void PlayerBehavior::RefreshMps() {
  // The cost factor stays 1 outside the portal. Inside, it depends on the hero's dimension power
  // and the mode's current stage, so the costs hold for that stage until this runs again.
  BigDouble f(1.0);
  if (battleView->battleSystemType == BattleSystemType::Portal &&
      battleView->curBattleModeSystem != nullptr) {
    const BattleModeSystem& mode = *battleView->curBattleModeSystem;
    f = PortalStageFormulas::CalculatePortalAntiDPowerMinus(Stat(StatType::TotalDimensionPower),
                                                            mode.battleModeType, mode.stageIdx);
  }
  for (int s = 1; s <= Slot_Count; ++s) {
    const int32_t m = userInfoDataBase->GetPlacedMagicNum(s);
    const int64_t level = userInfoDataBase->GetSelectSkillLevel(m);
    const size_t k = static_cast<size_t>(s - 1);
    skillMps[k] = MagicFormulas::CalculateMagicUpgradeMP(m, level) * f;
    // Level 26 is the first that switches this on. The flags are rebuilt from the levels here, so
    // a flip by ButtonAllTrans lasts until the next refresh.
    skillTransed[k] = userInfoDataBase->GetUpgradeData(UpgradeType::Magic, m).level > 25;
  }
}

void PlayerBehavior::ClearPlayer() {
  ObjectPool* pool = ObjectPool::Inst();
  if (pool == nullptr) return;
  for (const auto& name : poolNames_) pool->InactiveAllGroup(name);
  for (const auto& name : otherPoolNames_) pool->InactiveAllGroup(name);
}

void PlayerBehavior::RecoveryMPFull() {
  curMp = maxMp;
  manaShortCasts = 0;
  battleView->RefreshMpBar();
}

void PlayerBehavior::AfterLevelUp() {
  ++levelUpEvents_;
  // The tables and costs are renewed before the display is told, so that it does not draw the old
  // values.
  CalculateBaseStats();
  RefreshMps();
  IBattleDisplay& display = battleView->services.Display();
  display.RefreshLevel();
  display.RefreshMpBar();
  display.RefreshSkillIcons();
  if (auto* e = levelUpEffect.Get()) e->SetActive(true);
  display.ShowLevelUpEffect();
  battleView->services.Sound().PlayEffect("LevelUp", 0.8f);
}

void PlayerBehavior::AddExp(BigDouble exp) {
  UserInfoDataBase& info = *userInfoDataBase;
  const int64_t maxLevel = StageFormulas::GetMaxPlayerLevel();
  // At the top level the threshold is zero, and the loop below would otherwise keep finding it
  // met.
  if (info.level >= maxLevel) return;
  info.curExp += exp;
  bool leveled = false;
  // One gain can cross several levels. With 250 experience and thresholds of 100 and then 120, two
  // levels are gained and 30 is left over.
  while (info.curExp >= maxExp) {
    info.curExp -= maxExp;
    info.level += 1;
    leveled = true;
    maxExp = StageFormulas::CalculatePlayerMaxExp(info.level);
    if (info.level >= maxLevel) {
      info.curExp = BigDouble(0.0, 0);
      maxExp = BigDouble(0.0, 0);
      break;
    }
  }
  // Runs once however many levels were gained, so there is one sound and one effect.
  if (leveled) AfterLevelUp();
}

void PlayerBehavior::AddPLevelExp(BigDouble exp) {
  if (rules::AddPLevelExp(*userBattleDataBase, exp, maxExp) > 0) AfterLevelUp();
}

// Pays for the slot in `throwSlotNum`, which must lie in 1 to `Slot_Count`; OnThrowSkill ensures
// that. When mana is short, nothing is deducted.
bool PlayerBehavior::UseMp() {
  const BigDouble& cost = skillMps[static_cast<size_t>(throwSlotNum - 1)];
  if (curMp < cost) return false;
  curMp -= cost;
  return true;
}

void PlayerBehavior::AddMp(BigDouble point) {
  curMp += point;
  if (curMp > maxMp) curMp = maxMp;
}

void PlayerBehavior::ShowManaEffect() {
  if (engine::GameObject* e = manaPotionEffect.Get()) {
    if (e->ActiveSelf()) {
      // Switching the object off and on restarts an effect that is still showing.
      e->SetActive(false);
      e->SetActive(true);
      if (auto* a = e->GetComponent<engine::Animator>()) a->Play("Effect");
    } else {
      e->SetActive(true);
    }
  }
  battleView->services.Sound().PlayEffect("ManaPotion", 0.4f);
}

void PlayerBehavior::OnUseManaPotion() {
  ShowManaEffect();
  // The potion restores a share of the maximum, not of what is missing: a stat of 30 on 1000 mana
  // gives 300, and AddMp cuts off the excess.
  AddMp(maxMp * Stat(StatType::ManaPotion) * Percent());
  battleView->RefreshMpBar();
}

void PlayerBehavior::OnServantManaRegen() {
  if (auto* bullet = battleView->servantManaBulletObj.Get()) bullet->SetActive(false);
  ShowManaEffect();
  AddMp(maxMp * Stat(StatType::ServantMana) * Percent());
  battleView->RefreshMpBar();
}

// Rolls the kind of hit and returns the prepared damage and text of the slot holding this magic.
// The second roll happens only after a critical one, so chances of 40 and 10 make about 4 hits in
// 100 super-critical.
DamageInfo PlayerBehavior::GetSkillDamage(int magicIdx) {
  engine::IRandom& random = GetScene().Random();
  const float r1 = random.Range(0.0f, 100.0f);
  int slot = userInfoDataBase->GetSlotNumToMagicNum(magicIdx);
  // Only placed magic asks for damage; a stray request reads the first slot, never outside.
  if (slot < 1 || slot > Slot_Count) slot = 1;
  const auto k = static_cast<size_t>(slot - 1);
  DamageInfo info;
  info.idx = magicIdx;
  if (BigDouble(r1) <= Stat(StatType::CriticalChance)) {
    const float r2 = random.Range(0.0f, 100.0f);
    info.isCri = true;
    if (BigDouble(r2) <= Stat(StatType::SuperCriChance)) {
      info.isSuperCri = true;
      info.damage = skillSuperCriDamages[k];
      info.damageText = skillSuperCriDamageTexts[k];
    } else {
      info.damage = skillCriDamages[k];
      info.damageText = skillCriDamageTexts[k];
    }
  } else {
    info.damage = skillDamages[k];
    info.damageText = skillDamageTexts[k];
  }
  return info;
}

void PlayerBehavior::ButtonAllTrans() {
  for (auto& t : skillTransed) t = !t;
}

void PlayerBehavior::FixedUpdate(float dt) {
  // A finished attack clip goes back to the idle pose.
  if (anim != nullptr && !anim->IsPlaying()) anim->Play("Idle");
  // An item equipped meanwhile shows in the hero's hands.
  RefreshWeaponLook();
  if (battleView == nullptr || battleView->battleState != BattleStateType::Play) return;
  // Everything from here on stands still outside Play, while the idle pose and weapon look above
  // keep updating.
  curAttackElapsedTime += dt;
  if (userInfoDataBase->autoAttack) {
    curAutoAttackTime += dt;
    if (curAutoAttackTime >= Auto_Attack_Delay_Time) {
      // Subtracting the delay instead of clearing the timer carries the overshoot forward, so the
      // average rate holds. The interval is spent even when no enemy is there to aim at.
      curAutoAttackTime -= Auto_Attack_Delay_Time;
      if (!battleView->enemys.empty()) {
        curTouchPosition = battleView->GetNearEnemy().Position() + engine::Vec3{0.0f, 0.4f, 0.0f};
        OnThrowSkill();
      }
    }
  }
  curMpRegenElapsedTime += dt;
  if (curMpRegenElapsedTime >= Mp_Regen_Delay_Time) {
    curMpRegenElapsedTime -= Mp_Regen_Delay_Time;
    AddMp(mpRegen);
    battleView->RefreshMpBar();
  }
}

void PlayerBehavior::OnSetTouchPosition(engine::Vec3 position) {
  curTouchPosition = position;
  OnThrowSkill();
}

void PlayerBehavior::OnThrowSkill() {
  // Touches and automatic attacks share this delay. It is checked before the payment, so a tap
  // that comes too early costs no mana.
  if (curAttackElapsedTime < Attack_Delay_Time || battleView->battleState == BattleStateType::End)
    return;
  // The slot is remembered because OnThrowSkillEvent may come later, when the player has already
  // selected another one.
  throwSlotNum = userInfoDataBase->lastSelectSlotNum;
  if (throwSlotNum < 1 || throwSlotNum > Slot_Count) throwSlotNum = 1;
  const auto k = static_cast<size_t>(throwSlotNum - 1);
  if (autoManaPotion && !battleView->usedManaPotion) {
    // The potion is kept until little of it would be wasted. With a stat of 30 the limit is about
    // 0.65, so mana must be at or below 65% and also too low for this cast.
    const BigDouble limit = BigDouble(0.95f) - Stat(StatType::ManaPotion) * Percent();
    if (curMp / maxMp <= limit && curMp < skillMps[k]) battleView->ButtonUseManaPotion();
  }
  if (!UseMp()) {
    // A cast that fails for lack of mana leaves the attack timer alone, so the next attempt need
    // not wait for the delay again.
    ++manaShortCasts;
    return;
  }
  userInfoDataBase->AddAchievementCount(AchievementType::UsedMagicCount, BigDouble(1.0));
  userInfoDataBase->AddMagicExp(userInfoDataBase->GetPlacedMagicNum(throwSlotNum),
                                Stat(StatType::MagicExpBonus));
  battleView->RefreshMpBar();
  curAttackElapsedTime = 0.0f;
  if (anim != nullptr) {
    // Robed forms swing their staff; the others pick one of their three attacks.
    const int32_t form = userInfoDataBase->equipedPolymorphIdx();
    const UpgradeType family = userInfoDataBase->equipedPolymorphType;
    // Asking for the first clip shows which kind of form this is, as a plain "Attack" has no
    // numbered variants.
    const bool plain = std::string_view(rules::PolymorphAttackClip(form, family, 1)) == "Attack";
    anim->Play(
        rules::PolymorphAttackClip(form, family, plain ? 1 : GetScene().Random().Range(1, 4)));
  } else {
    OnThrowSkillEvent();  // a form without animation casts at once
  }
}

// Second half of a cast: brings out the skill object for the slot that was paid for. Magic numbers
// start at 1, so magic 3 uses the third pool name, and an empty slot or a number past the list
// casts nothing.
void PlayerBehavior::OnThrowSkillEvent() {
  const int32_t m = userInfoDataBase->GetPlacedMagicNum(throwSlotNum);
  ObjectPool* pool = ObjectPool::Inst();
  if (pool == nullptr || m < 1 || m > static_cast<int32_t>(poolNames_.size())) return;
  engine::GameObject* obj = pool->GetObjIfEmptyToCreate(poolNames_[static_cast<size_t>(m - 1)]);
  if (obj == nullptr) return;
  if (auto* skill = obj->GetComponent<PlayerSkill>()) {
    skill->InitSkill(*this, skillTransed[static_cast<size_t>(throwSlotNum - 1)]);
  }
}

}  // namespace bw
