/*
 * Keeps the player profile usable by sending most access through lookups that insert a missing
 * entry with its start value before returning it. Queries such as a balance or a collection check
 * can therefore change the record. Spending reads the balance, compares, and writes back only when
 * it suffices. Magic state is linked: the selected level starts from the upgrade level and can
 * follow it, while placing a magic swaps slot contents.
 */
#include "save/UserInfoDataBase.h"

#include "core/ServerTime.h"

namespace bw {

// Uses the ordinary lookups, so a new profile gets its first entries by the same rules as later
// access.
UserInfoDataBase::UserInfoDataBase()
    : firstStartTime(ServerTime::UtcTime), cloudLoadCoolTime(ServerTime::UtcTime) {
  GetUpgradeData(UpgradeType::Magic, 1);
  selectSkillLevels.Set(1, 1);
  GetUpgradeData(UpgradeType::Staff, 1);
  GetUpgradeData(UpgradeType::Sword, 1);
  GetPolymorphData(1);
  // No magic is placed yet, so each call finds neither an origin slot nor a displaced magic and
  // just fills slot n with n.
  for (int32_t n = 1; n <= Magic_Place_Slot_Count; ++n) PlaceMagic(n, n);
}

// ---- properties over nullable fields

List<int32_t>& UserInfoDataBase::tutorialNumbers() {
  // The optional must be filled before it is dereferenced; the new empty list then stays in the
  // record.
  if (!_tutorialNumbers) _tutorialNumbers.emplace();
  return *_tutorialNumbers;
}

Dictionary<int32_t, BigDouble>& UserInfoDataBase::magicExps() {
  if (!_magicExps) _magicExps.emplace();
  return *_magicExps;
}

Dictionary<int32_t, int32_t>& UserInfoDataBase::placedMagics() {
  if (!_placedMagics) _placedMagics.emplace();
  return *_placedMagics;
}

List<UserInfoDataBase::PolymorphData>& UserInfoDataBase::polymorphDatas() {
  if (!_polymorphDatas) _polymorphDatas.emplace();
  return *_polymorphDatas;
}

List<std::string>& UserInfoDataBase::allowContentPopups() {
  if (!_allowContentPopups) _allowContentPopups.emplace();
  return *_allowContentPopups;
}

int32_t UserInfoDataBase::equipedPolymorphIdx() {
  // Zero counts as unset, and the correction is written back, so this read can change the record.
  if (_equipedPolymorphIdx == 0) _equipedPolymorphIdx = 1;
  return _equipedPolymorphIdx;
}

// ---- currencies

BigDouble UserInfoDataBase::GetMoney(MoneyType moneyType) {
  if (const BigDouble* v = moneys.Find(moneyType)) return *v;
  return moneys.Add(moneyType, BigDouble(0.0, 0));
}

void UserInfoDataBase::AddMoney(MoneyType moneyType, BigDouble point) {
  BigDouble total = GetMoney(moneyType) + point;
  // The sum is clamped after adding: 999998000000000 plus 5000000000 gives 1000003000000000, which
  // is stored as 999999000000000.
  if (moneyType != MoneyType::Money1 && total > BigDouble(Max_Money_Point_Not_Money1)) {
    total = BigDouble(Max_Money_Point_Not_Money1);
  }
  moneys.Set(moneyType, total);
}

bool UserInfoDataBase::UseMoney(MoneyType moneyType, BigDouble point) {
  const BigDouble have = GetMoney(moneyType);
  // An exact balance is enough: 50 pays 50 and leaves 0, while 49 is refused with the balance
  // unchanged.
  if (have < point) return false;
  moneys.Set(moneyType, have - point);
  return true;
}

// ---- upgrade levels

UserInfoDataBase::UpgradeLevelData& UserInfoDataBase::GetUpgradeData(UpgradeType upgradeType,
                                                                     int32_t idx) {
  List<UpgradeLevelData>& list = GetUpgradeDataList(upgradeType);
  for (auto& data : list) {
    if (data.idx == idx) return data;
  }
  // Index 1 of magic, staff and sword starts at level 1; a missing staff 2 is added at level 0.
  const bool startsOwned =
      idx == 1 && (upgradeType == UpgradeType::Magic || upgradeType == UpgradeType::Staff ||
                   upgradeType == UpgradeType::Sword);
  return list.Add({idx, startsOwned ? 1 : 0});
}

List<UserInfoDataBase::UpgradeLevelData>& UserInfoDataBase::GetUpgradeDataList(
    UpgradeType upgradeType) {
  return upgradeLevels[upgradeType];
}

// A magic at level 4 with 4 selected moves both to 5; with 2 selected, only the upgrade level
// rises.
int64_t UserInfoDataBase::AddUpgradeLevel(UpgradeType upgradeType, int32_t idx) {
  UpgradeLevelData& data = GetUpgradeData(upgradeType, idx);
  const int64_t oldLevel = data.level;
  // Read the selected level before the raise, so a missing one is created at the old level.
  const bool selectedFollows =
      upgradeType == UpgradeType::Magic && GetSelectSkillLevel(idx) == oldLevel;
  data.level = oldLevel + 1;
  if (selectedFollows) selectSkillLevels.Set(idx, data.level);
  return data.level;
}

// ---- magic

int64_t UserInfoDataBase::GetSelectSkillLevel(int32_t idx) {
  if (const int64_t* v = selectSkillLevels.Find(idx)) return *v;
  // The first query stores a copy of the upgrade level; from then on the selected level can differ
  // from it.
  const int64_t magicLevel = GetUpgradeData(UpgradeType::Magic, idx).level;
  return selectSkillLevels.Add(idx, magicLevel);
}

void UserInfoDataBase::UpSelectSkillLevel(int32_t idx) {
  const int64_t selected = GetSelectSkillLevel(idx);
  const int64_t magicLevel = GetUpgradeData(UpgradeType::Magic, idx).level;
  // With magic level 5, a selected 3 becomes 4 and a selected 5 stays 5. A selection above the
  // magic level is pulled down to it.
  selectSkillLevels.Set(idx, magicLevel >= selected + 1 ? selected + 1 : magicLevel);
}

void UserInfoDataBase::DownSelectSkillLevel(int32_t idx) {
  const int64_t selected = GetSelectSkillLevel(idx);
  const int64_t lowered = selected - 1;
  // Level 1 is the floor: 3 becomes 2, and 1 stays 1.
  selectSkillLevels.Set(idx, (selected == 1 || lowered < 0) ? 1 : lowered);
}

BigDouble UserInfoDataBase::GetMagicExp(int32_t idx) {
  auto& exps = magicExps();
  if (const BigDouble* v = exps.Find(idx)) return *v;
  return exps.Add(idx, BigDouble(0.0, 0));
}

void UserInfoDataBase::AddMagicExp(int32_t idx, BigDouble point) {
  const BigDouble total = GetMagicExp(idx) + point;
  magicExps().Set(idx, total);
}

bool UserInfoDataBase::UseMagicExp(int32_t idx, BigDouble point) {
  const BigDouble have = GetMagicExp(idx);
  if (have < point) return false;
  magicExps().Set(idx, have - point);
  return true;
}

int32_t UserInfoDataBase::GetPlacedMagicNum(int32_t slotNum) {
  auto& slots = placedMagics();
  if (const int32_t* v = slots.Find(slotNum)) return *v;
  return slots.Add(slotNum, slotNum);
}

int32_t UserInfoDataBase::GetSlotNumToMagicNum(int32_t magicNum) {
  // Zero is the answer for an unplaced magic, so no slot may be numbered 0.
  for (const auto& [slot, magic] : placedMagics()) {
    if (magic == magicNum) return slot;
  }
  return 0;
}

bool UserInfoDataBase::IsPlacedMagic(int32_t magicNum) {
  return GetSlotNumToMagicNum(magicNum) != 0;
}

void UserInfoDataBase::PlaceMagic(int32_t slotNum, int32_t magicNum) {
  auto& slots = placedMagics();
  const int32_t fromSlot = GetSlotNumToMagicNum(magicNum);
  if (fromSlot == slotNum) return;
  const int32_t* held = slots.Find(slotNum);
  const int32_t displaced = held != nullptr ? *held : 0;
  // With magic 2 in slot 2 and magic 7 in slot 7, placing 7 in slot 2 moves 2 to slot 7. If the
  // target slot had no entry, the old slot is set to 0 and holds no magic.
  if (fromSlot != 0) slots.Set(fromSlot, displaced);
  slots.Set(slotNum, magicNum);
}

// ---- polymorphs

UserInfoDataBase::PolymorphData& UserInfoDataBase::GetPolymorphData(int32_t idx) {
  auto& forms = polymorphDatas();
  for (auto& data : forms) {
    if (data.idx == idx) return data;
  }
  // Form 1 starts out owned; other forms stay unowned until AddPolymorph sets the flag.
  return forms.Add({idx, 0, idx == 1});
}

void UserInfoDataBase::AddPolymorph(int32_t idx) { GetPolymorphData(idx).isGetted = true; }

void UserInfoDataBase::SetEquipedPolymorphIdx(int32_t idx) { _equipedPolymorphIdx = idx; }

// ---- achievements

UserInfoDataBase::AchievementData& UserInfoDataBase::GetAchievementData(
    AchievementType achievementType) {
  if (AchievementData* v = achievements.Find(achievementType)) return *v;
  return achievements.Add(achievementType, {achievementType, BigDouble(0.0, 0), BigDouble(0.0, 0)});
}

void UserInfoDataBase::AddAchievementCount(AchievementType achievementType, BigDouble point) {
  AchievementData& data = GetAchievementData(achievementType);
  // The reference points at the stored entry, so this assignment updates the record without a Set
  // call.
  data.point = data.point + point;
}

// ---- one-time flags and the book

bool UserInfoDataBase::IsShowTutorialNum(int32_t num) { return tutorialNumbers().Contains(num); }

void UserInfoDataBase::AddShowedTutoralNum(int32_t num) { tutorialNumbers().Add(num); }

bool UserInfoDataBase::IsShowedContentPopup(const std::string& conName) {
  return allowContentPopups().Contains(conName);
}

void UserInfoDataBase::AddShowedContentPopup(const std::string& conName) {
  allowContentPopups().Add(conName);
}

UserInfoDataBase::BookData& UserInfoDataBase::GetBookData(BookType bookType, int32_t idx) {
  List<BookData>& list = books[bookType];
  for (auto& data : list) {
    if (data.idx == idx) return data;
  }
  return list.Add({idx, false});
}

bool UserInfoDataBase::IsCollected(BookType bookType, int32_t idx) {
  return GetBookData(bookType, idx).rewared;
}

void UserInfoDataBase::SetCollection(BookType bookType, int32_t idx) {
  GetBookData(bookType, idx).rewared = true;
}

// ---- cloud-load cool time

void UserInfoDataBase::SetCloudLoadCoolTime(DateTime nextTime) { cloudLoadCoolTime = nextTime; }

// Equal times do not pass, so a new profile has to wait until the server clock moves on.
bool UserInfoDataBase::AllowCloudLoad() const { return cloudLoadCoolTime < ServerTime::UtcTime; }

}  // namespace bw
