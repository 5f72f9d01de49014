#pragma once
// The player profile: currencies, hero level, upgrade levels, magic slots, polymorphs,
// achievements, settings and one-time flags.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/BigDouble.h"
#include "core/DateTime.h"
#include "core/Dictionary.h"
#include "core/Enums.h"
#include "core/List.h"
#include "core/Singletons.h"

namespace bw {

using Farcount::BigDouble;

/// The saved player profile (store key "UserInfoDataBase"). Lookups named Get…Data create a
/// missing entry with its start value; Use… operations refuse (false, no change) when short.
/// References returned by lookups stay valid while the record lives (lists keep addresses).
class UserInfoDataBase : public UserDataBase<UserInfoDataBase> {
 public:
  static constexpr std::string_view Type_Name = "UserInfoDataBase";
  /// Cap of every currency except Money1.
  static constexpr double Max_Money_Point_Not_Money1 = 999999000000000.0;
  /// Magic slots are numbered 1 to 8.
  static constexpr int32_t Magic_Place_Slot_Count = 8;
  /// System-language codes stored in `language`.
  static constexpr int32_t Language_Korean = 23;
  static constexpr int32_t Language_English = 10;

  /// Level of one upgradeable thing within its family.
  struct UpgradeLevelData {
    int32_t idx = 0;
    int64_t level = 0;
    friend bool operator==(const UpgradeLevelData&, const UpgradeLevelData&) = default;
  };
  /// Progress of one achievement.
  struct AchievementData {
    AchievementType achievementType{};
    BigDouble point = BigDouble(0.0, 0);
    BigDouble completeCount = BigDouble(0.0, 0);  // rewards already collected
    friend bool operator==(const AchievementData&, const AchievementData&) = default;
  };
  /// One polymorph form.
  struct PolymorphData {
    int32_t idx = 0;
    int64_t count = 0;  // copies owned
    bool isGetted = false;
    friend bool operator==(const PolymorphData&, const PolymorphData&) = default;
  };
  /// One collection-book entry.
  struct BookData {
    int32_t idx = 0;
    bool rewared = false;  // reward collected
    friend bool operator==(const BookData&, const BookData&) = default;
  };

  // Stored fields, in stored member order. Fields starting with '_' may be absent (null) in
  // older saves; read them through the properties below.
  DateTime firstStartTime;
  DateTime cloudLoadCoolTime;
  bool soundBgmOn = true;
  bool soundEffectOn = true;
  bool showDamageText = true;
  bool hideWeapon = false;
  bool tutorialClear = false;
  bool languageSelectClear = false;
  bool agreeClear = false;
  bool reviewClear = false;
  int32_t language = Language_Korean;
  std::optional<List<int32_t>> _tutorialNumbers = List<int32_t>{};
  bool socialLogin = false;
  std::string userID;
  bool autoAttack = false;
  bool autoRetry = false;
  bool autoAreaLimit = false;
  bool autoLevelLimit = false;
  bool autoManaPotion = false;
  bool autoAttackFast = false;
  bool autoManaPotionDevildom = false;
  bool autoAttackFastDevildom = false;
  Dictionary<MoneyType, BigDouble> moneys;
  List<std::string> exclamationMarks;
  Dictionary<BookType, List<BookData>> books;
  int64_t vip1Level = 0;
  int64_t vip1Exp = 0;
  int64_t vip2Level = 0;
  int64_t vip2Exp = 0;
  Dictionary<AchievementType, AchievementData> achievements;
  int32_t equipedStaffIdx = 1;
  int32_t equipedSwordIdx = 1;
  UpgradeType equipStaffType = UpgradeType::Staff;
  UpgradeType equipSwordType = UpgradeType::Sword;
  int64_t level = 1;
  BigDouble curExp = BigDouble(0.0, 0);
  Dictionary<UpgradeType, List<UpgradeLevelData>> upgradeLevels;
  int32_t lastSelectSlotNum = 1;
  Dictionary<int32_t, int64_t> selectSkillLevels;
  std::optional<Dictionary<int32_t, BigDouble>> _magicExps = Dictionary<int32_t, BigDouble>{};
  std::optional<Dictionary<int32_t, int32_t>> _placedMagics = Dictionary<int32_t, int32_t>{};
  int32_t _equipedPolymorphIdx = 1;
  UpgradeType equipedPolymorphType = UpgradeType::Polymorph;
  std::optional<List<PolymorphData>> _polymorphDatas = List<PolymorphData>{};
  int32_t polymorphGachaUpgradeLevel = 0;
  int32_t portalPolymorphLevel = 0;
  int32_t missionCompleteCount = 0;
  int32_t servantUpgradeLevel = 0;
  int32_t equipedServantIdx = 0;  // 0: none
  std::optional<List<std::string>> _allowContentPopups = List<std::string>{};
  bool isBugUser = false;
  bool isHackUser = false;
  DateTime dailyRewardTime = DateTime::MinValue();
  int32_t selectDailyRewardNum = 0;

  /// A new profile: start values, the first magic, staff, sword and polymorph, and magics
  /// 1 to 8 in slots 1 to 8. Both times are the server time now.
  UserInfoDataBase();

  friend bool operator==(const UserInfoDataBase&, const UserInfoDataBase&) = default;

  // Properties over the nullable fields: an absent collection becomes an empty one.
  List<int32_t>& tutorialNumbers();
  Dictionary<int32_t, BigDouble>& magicExps();
  Dictionary<int32_t, int32_t>& placedMagics();
  List<PolymorphData>& polymorphDatas();
  List<std::string>& allowContentPopups();
  /// The equipped polymorph; a stored 0 becomes 1.
  int32_t equipedPolymorphIdx();

  // Currencies.
  BigDouble GetMoney(MoneyType moneyType);
  /// Adds `point`; every currency but Money1 stops at Max_Money_Point_Not_Money1.
  void AddMoney(MoneyType moneyType, BigDouble point);
  bool UseMoney(MoneyType moneyType, BigDouble point);

  // Upgrade levels.
  UpgradeLevelData& GetUpgradeData(UpgradeType upgradeType, int32_t idx);
  List<UpgradeLevelData>& GetUpgradeDataList(UpgradeType upgradeType);
  /// Raises the level by one and returns it; a magic's selected level follows when it was at
  /// the old level.
  int64_t AddUpgradeLevel(UpgradeType upgradeType, int32_t idx);

  // Magic.
  int64_t GetSelectSkillLevel(int32_t idx);
  void UpSelectSkillLevel(int32_t idx);
  void DownSelectSkillLevel(int32_t idx);
  BigDouble GetMagicExp(int32_t idx);
  void AddMagicExp(int32_t idx, BigDouble point);
  bool UseMagicExp(int32_t idx, BigDouble point);
  int32_t GetPlacedMagicNum(int32_t slotNum);
  /// The first slot holding the magic, or 0.
  int32_t GetSlotNumToMagicNum(int32_t magicNum);
  bool IsPlacedMagic(int32_t magicNum);
  /// Puts the magic in the slot; the slot it came from gets the slot's old magic.
  void PlaceMagic(int32_t slotNum, int32_t magicNum);

  // Polymorphs.
  PolymorphData& GetPolymorphData(int32_t idx);
  void AddPolymorph(int32_t idx);
  void SetEquipedPolymorphIdx(int32_t idx);

  // Achievements.
  AchievementData& GetAchievementData(AchievementType achievementType);
  void AddAchievementCount(AchievementType achievementType, BigDouble point);

  // One-time flags and the book.
  bool IsShowTutorialNum(int32_t num);
  void AddShowedTutoralNum(int32_t num);
  bool IsShowedContentPopup(const std::string& conName);
  void AddShowedContentPopup(const std::string& conName);
  BookData& GetBookData(BookType bookType, int32_t idx);
  bool IsCollected(BookType bookType, int32_t idx);
  void SetCollection(BookType bookType, int32_t idx);

  // Cloud-load cool time.
  void SetCloudLoadCoolTime(DateTime nextTime);
  /// True once the cool time is strictly in the past of the server clock.
  bool AllowCloudLoad() const;
};

}  // namespace bw
