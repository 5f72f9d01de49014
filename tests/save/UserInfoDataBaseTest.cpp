// The player profile: new-profile state, currencies and their cap, lazy lookups, refusals,
// magic levels and slots, polymorphs, books and the cloud-load cool time.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "SaveTestSupport.h"

namespace bw::test {
namespace {

using Farcount::BigDouble;
using Info = UserInfoDataBase;

class UserInfoDataBaseTest : public SaveFixture {};

TEST_F(UserInfoDataBaseTest, NewProfileHoldsTheStartValues) {
  Info p;
  EXPECT_EQ(p.firstStartTime, Now());
  EXPECT_EQ(p.cloudLoadCoolTime, Now());
  EXPECT_TRUE(p.soundBgmOn && p.soundEffectOn && p.showDamageText);
  EXPECT_FALSE(p.hideWeapon || p.tutorialClear || p.languageSelectClear || p.agreeClear ||
               p.reviewClear || p.socialLogin);
  EXPECT_EQ(p.language, 23);
  ASSERT_TRUE(p._tutorialNumbers.has_value());
  EXPECT_EQ(p._tutorialNumbers->Count(), 0);
  EXPECT_EQ(p.userID, "");
  EXPECT_FALSE(p.autoAttack || p.autoRetry || p.autoAreaLimit || p.autoLevelLimit ||
               p.autoManaPotion || p.autoAttackFast || p.autoManaPotionDevildom ||
               p.autoAttackFastDevildom);
  EXPECT_EQ(p.moneys.Count(), 0);
  EXPECT_EQ(p.exclamationMarks.Count(), 0);
  EXPECT_EQ(p.books.Count(), 0);
  EXPECT_EQ(p.vip1Level + p.vip1Exp + p.vip2Level + p.vip2Exp, 0);
  EXPECT_EQ(p.achievements.Count(), 0);
  EXPECT_EQ(p.equipedStaffIdx, 1);
  EXPECT_EQ(p.equipedSwordIdx, 1);
  EXPECT_EQ(p.equipStaffType, UpgradeType::Staff);
  EXPECT_EQ(p.equipSwordType, UpgradeType::Sword);
  EXPECT_EQ(p.level, 1);
  EXPECT_EQ(p.curExp, BigDouble(0));

  // Upgrade families in creation order: the first magic, staff and sword at level 1.
  std::vector<std::pair<UpgradeType, std::vector<Info::UpgradeLevelData>>> families;
  for (const auto& [type, list] : p.upgradeLevels) {
    families.emplace_back(type, std::vector<Info::UpgradeLevelData>(list.begin(), list.end()));
  }
  const std::vector<std::pair<UpgradeType, std::vector<Info::UpgradeLevelData>>> expected = {
      {UpgradeType::Magic, {{1, 1}}},
      {UpgradeType::Staff, {{1, 1}}},
      {UpgradeType::Sword, {{1, 1}}}};
  EXPECT_EQ(families, expected);

  EXPECT_EQ(p.lastSelectSlotNum, 1);
  EXPECT_EQ(p.selectSkillLevels, (Dictionary<int32_t, int64_t>{{1, 1}}));
  EXPECT_EQ(*p._magicExps, (Dictionary<int32_t, BigDouble>{}));
  EXPECT_EQ(*p._placedMagics, (Dictionary<int32_t, int32_t>{
                                  {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}}));
  EXPECT_EQ(p._equipedPolymorphIdx, 1);
  EXPECT_EQ(p.equipedPolymorphType, UpgradeType::Polymorph);
  EXPECT_EQ(*p._polymorphDatas, (List<Info::PolymorphData>{{1, 0, true}}));
  EXPECT_EQ(p.polymorphGachaUpgradeLevel + p.portalPolymorphLevel + p.missionCompleteCount +
                p.servantUpgradeLevel + p.equipedServantIdx,
            0);
  EXPECT_EQ(p._allowContentPopups->Count(), 0);
  EXPECT_FALSE(p.isBugUser || p.isHackUser);
  EXPECT_EQ(p.dailyRewardTime, DateTime::MinValue());
  EXPECT_EQ(p.selectDailyRewardNum, 0);
}

TEST_F(UserInfoDataBaseTest, NewProfileUpgradeLevels) {
  Info p;
  const struct {
    UpgradeType type;
    int32_t idx;
    int64_t level;
  } cases[] = {
      {UpgradeType::Magic, 1, 1}, {UpgradeType::Magic, 2, 0}, {UpgradeType::Stat, 1, 0},
      {UpgradeType::Staff, 1, 1}, {UpgradeType::Sword, 1, 1}, {UpgradeType::Artifact, 1, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(p.GetUpgradeData(c.type, c.idx).level, c.level) << EnumName(c.type) << " " << c.idx;
  }
  // A missing entry is appended once, in creation order.
  p.GetUpgradeData(UpgradeType::Stat, 7);
  p.GetUpgradeData(UpgradeType::Stat, 7);
  ASSERT_EQ(p.GetUpgradeDataList(UpgradeType::Stat).Count(), 2);
  EXPECT_EQ(p.GetUpgradeDataList(UpgradeType::Stat)[1].idx, 7);
}

TEST_F(UserInfoDataBaseTest, MoneyCapAppliesToEveryCurrencyButMoney1) {
  const BigDouble cap(Info::Max_Money_Point_Not_Money1);
  const struct {
    MoneyType type;
    BigDouble start, add, expected;
  } cases[] = {
      {MoneyType::Money2, cap, BigDouble(1), cap},
      {MoneyType::Money3, BigDouble(0), BigDouble(1e20), cap},
      {MoneyType::Forest1, cap - BigDouble(5), BigDouble(5), cap},  // reaching the cap exactly
      {MoneyType::Money4, BigDouble(10), BigDouble(5), BigDouble(15)},
      {MoneyType::Money1, BigDouble(0), BigDouble(1e300), BigDouble(1e300)},
      {MoneyType::Money1, BigDouble(1e300), BigDouble(1e300), BigDouble(2e300)},
  };
  for (const auto& c : cases) {
    Info p;
    if (c.start > BigDouble(0)) p.AddMoney(c.type, c.start);
    p.AddMoney(c.type, c.add);
    EXPECT_EQ(p.GetMoney(c.type), c.expected) << EnumName(c.type);
  }
}

TEST_F(UserInfoDataBaseTest, UseOperationsRefuseWithoutChangeWhenShort) {
  const struct {
    double balance, use;
    bool ok;
    double left;
  } cases[] = {{100, 100, true, 0}, {100, 101, false, 100}, {100, 40, true, 60}, {0, 1, false, 0}};
  for (const auto& c : cases) {
    Info p;
    p.AddMoney(MoneyType::Money2, c.balance);
    p.AddMagicExp(3, c.balance);
    EXPECT_EQ(p.UseMoney(MoneyType::Money2, c.use), c.ok) << c.balance << " - " << c.use;
    EXPECT_EQ(p.GetMoney(MoneyType::Money2), BigDouble(c.left));
    EXPECT_EQ(p.UseMagicExp(3, c.use), c.ok);
    EXPECT_EQ(p.GetMagicExp(3), BigDouble(c.left));
  }
}

TEST_F(UserInfoDataBaseTest, LookupsCreateMissingEntriesOnce) {
  Info p;
  EXPECT_EQ(p.GetMoney(MoneyType::Mine3), BigDouble(0));
  EXPECT_EQ(p.moneys.Count(), 1);
  EXPECT_EQ(p.GetMoney(MoneyType::Mine3), BigDouble(0));
  EXPECT_EQ(p.moneys.Count(), 1);

  auto& a = p.GetAchievementData(AchievementType::KillBossCount);
  EXPECT_EQ(a.achievementType, AchievementType::KillBossCount);
  p.AddAchievementCount(AchievementType::KillBossCount, 3);
  p.AddAchievementCount(AchievementType::KillBossCount, 4);
  EXPECT_EQ(p.GetAchievementData(AchievementType::KillBossCount).point, BigDouble(7));
  EXPECT_EQ(p.GetAchievementData(AchievementType::KillBossCount).completeCount, BigDouble(0));
  EXPECT_EQ(p.achievements.Count(), 1);

  EXPECT_FALSE(p.IsCollected(BookType::Enemy, 12));
  p.SetCollection(BookType::Enemy, 12);
  EXPECT_TRUE(p.IsCollected(BookType::Enemy, 12));
  EXPECT_FALSE(p.IsCollected(BookType::Resources, 12));
  EXPECT_EQ(p.books.Find(BookType::Enemy)->Count(), 1);

  EXPECT_EQ(p.GetPlacedMagicNum(9), 9);  // a missing slot holds its own number
  EXPECT_EQ(p.placedMagics().Count(), 9);
}

TEST_F(UserInfoDataBaseTest, ReferencesFromLookupsSurviveLaterGrowth) {
  Info p;
  auto& first = p.GetUpgradeData(UpgradeType::Artifact, 1);
  auto& family = p.GetUpgradeDataList(UpgradeType::Artifact);
  for (int32_t i = 2; i < 200; ++i) p.GetUpgradeData(UpgradeType::Artifact, i);
  for (int32_t i = 0; i < 11; ++i) p.GetUpgradeData(static_cast<UpgradeType>(i), 1);
  first.level = 9;
  EXPECT_EQ(p.GetUpgradeData(UpgradeType::Artifact, 1).level, 9);
  EXPECT_EQ(&family, &p.GetUpgradeDataList(UpgradeType::Artifact));
}

TEST_F(UserInfoDataBaseTest, MagicSelectedLevelFollowsOnlyFromTheTop) {
  const struct {
    int64_t selected;
    int64_t newSelected;
  } cases[] = {{5, 6}, {4, 4}};
  for (const auto& c : cases) {
    Info p;
    p.GetUpgradeData(UpgradeType::Magic, 3).level = 5;
    p.selectSkillLevels[3] = c.selected;
    EXPECT_EQ(p.AddUpgradeLevel(UpgradeType::Magic, 3), 6);
    EXPECT_EQ(p.GetSelectSkillLevel(3), c.newSelected) << "selected " << c.selected;
  }
  Info p;  // not a magic: no selected level is touched
  EXPECT_EQ(p.AddUpgradeLevel(UpgradeType::Stat, 3), 1);
  EXPECT_FALSE(p.selectSkillLevels.ContainsKey(3));
  // A missing selected level is created at the magic's level before the raise.
  p.GetUpgradeData(UpgradeType::Magic, 4).level = 2;
  p.AddUpgradeLevel(UpgradeType::Magic, 4);
  EXPECT_EQ(p.GetSelectSkillLevel(4), 3);
}

TEST_F(UserInfoDataBaseTest, SelectedLevelStepsStayWithinRange) {
  const struct {
    int64_t magicLevel, selected;
    bool up;
    int64_t expected;
  } cases[] = {
      {5, 3, true, 4},  {5, 5, true, 5},  {5, 7, true, 5},  // up: never above the magic's level
      {5, 3, false, 2}, {5, 1, false, 1}, {5, 0, false, 1}, {5, -3, false, 1},
  };
  for (const auto& c : cases) {
    Info p;
    p.GetUpgradeData(UpgradeType::Magic, 2).level = c.magicLevel;
    p.selectSkillLevels[2] = c.selected;
    c.up ? p.UpSelectSkillLevel(2) : p.DownSelectSkillLevel(2);
    EXPECT_EQ(p.GetSelectSkillLevel(2), c.expected) << c.selected << (c.up ? " up" : " down");
  }
}

TEST_F(UserInfoDataBaseTest, PlaceMagicSwapsWithTheSlotItCameFrom) {
  Info p;
  p.PlaceMagic(1, 2);
  EXPECT_EQ(p.GetPlacedMagicNum(1), 2);
  EXPECT_EQ(p.GetPlacedMagicNum(2), 1);
  EXPECT_EQ(p.GetSlotNumToMagicNum(1), 2);

  p.PlaceMagic(1, 2);  // already there: nothing changes
  EXPECT_EQ(p.GetPlacedMagicNum(1), 2);
  EXPECT_EQ(p.GetPlacedMagicNum(2), 1);

  p.PlaceMagic(3, 9);  // a magic from outside the slots just replaces
  EXPECT_EQ(p.GetPlacedMagicNum(3), 9);
  EXPECT_FALSE(p.IsPlacedMagic(3));
  EXPECT_TRUE(p.IsPlacedMagic(9));
  EXPECT_EQ(p.GetSlotNumToMagicNum(10), 0);

  Info q;
  q.placedMagics() = {{1, 5}};
  q.PlaceMagic(4, 5);  // target slot held nothing: the old slot gets 0
  EXPECT_EQ(q.GetPlacedMagicNum(1), 0);
  EXPECT_EQ(q.GetPlacedMagicNum(4), 5);
}

TEST_F(UserInfoDataBaseTest, PolymorphsAndOneTimeFlags) {
  Info p;
  EXPECT_TRUE(p.GetPolymorphData(1).isGetted);
  EXPECT_FALSE(p.GetPolymorphData(4).isGetted);
  p.AddPolymorph(4);
  EXPECT_TRUE(p.GetPolymorphData(4).isGetted);
  EXPECT_EQ(p.polymorphDatas().Count(), 2);

  p._equipedPolymorphIdx = 0;
  EXPECT_EQ(p.equipedPolymorphIdx(), 1);
  EXPECT_EQ(p._equipedPolymorphIdx, 1);
  p.SetEquipedPolymorphIdx(4);
  EXPECT_EQ(p.equipedPolymorphIdx(), 4);

  EXPECT_FALSE(p.IsShowTutorialNum(3));
  p.AddShowedTutoralNum(3);
  p.AddShowedTutoralNum(3);  // no duplicate check
  EXPECT_TRUE(p.IsShowTutorialNum(3));
  EXPECT_EQ(p.tutorialNumbers().Count(), 2);

  EXPECT_FALSE(p.IsShowedContentPopup("GuildView"));
  p.AddShowedContentPopup("GuildView");
  EXPECT_TRUE(p.IsShowedContentPopup("GuildView"));
}

TEST_F(UserInfoDataBaseTest, AbsentCollectionsActAsEmpty) {
  Info p;
  p._tutorialNumbers.reset();
  p._magicExps.reset();
  p._placedMagics.reset();
  p._polymorphDatas.reset();
  p._allowContentPopups.reset();
  EXPECT_FALSE(p.IsShowTutorialNum(1));
  EXPECT_EQ(p.GetMagicExp(1), BigDouble(0));
  EXPECT_FALSE(p.UseMagicExp(1, 1));
  EXPECT_EQ(p.GetSlotNumToMagicNum(1), 0);
  EXPECT_EQ(p.GetPlacedMagicNum(2), 2);
  EXPECT_FALSE(p.GetPolymorphData(2).isGetted);
  EXPECT_FALSE(p.IsShowedContentPopup("x"));
  EXPECT_TRUE(p._tutorialNumbers && p._magicExps && p._placedMagics && p._polymorphDatas &&
              p._allowContentPopups);
}

TEST_F(UserInfoDataBaseTest, CloudLoadIsAllowedOnlyAfterTheCoolTime) {
  Info p;
  p.SetCloudLoadCoolTime(Now());
  EXPECT_FALSE(p.AllowCloudLoad());
  p.SetCloudLoadCoolTime({Now().ticks - 1, DateTimeKind::Utc});
  EXPECT_TRUE(p.AllowCloudLoad());
  p.SetCloudLoadCoolTime(MinutesFromNow(10));
  EXPECT_FALSE(p.AllowCloudLoad());
}

}  // namespace
}  // namespace bw::test
