// Weapon and artifact purchases and the shared equip slots, on bare records.
#include <gtest/gtest.h>

#include <string>

#include "data/ArtifactFormulas.h"
#include "data/PortalWeaponFormulas.h"
#include "data/WeaponFormulas.h"
#include "rules/ArtifactPurchase.h"
#include "rules/WeaponPurchase.h"
#include "save/UserInfoDataBase.h"

namespace bw::rules {
namespace {

using Farcount::BigDouble;
using W = WeaponFormulas;
using P = PortalWeaponFormulas;

// Returns a reference into the record, so the tests use it both to set a level and to read it
// back. The table tests call it only for numbers that exist in the family.
int64_t& UpgradeLevel(UserInfoDataBase& p, UpgradeType type, int32_t idx) {
  return p.GetUpgradeData(type, idx).level;
}

// Meets the condition for the portal families: staff 50 and sword 50 both at level 10. Rows that
// leave this out expect "WeaponHint-6".
void OpenPortal(UserInfoDataBase& p) {
  UpgradeLevel(p, UpgradeType::Staff, 50) = 10;
  UpgradeLevel(p, UpgradeType::Sword, 50) = 10;
}

// Asks for 10^200 of each currency. The tests read the balances back afterwards instead of
// assuming this figure, as a balance can have a maximum.
void RichInEveryCurrency(UserInfoDataBase& p) {
  for (MoneyType m : {MoneyType::Money1, MoneyType::Money2, MoneyType::Money3, MoneyType::Money4})
    p.AddMoney(m, BigDouble(1.0, 200));
}

// Compares the price function with the formulas and with numbers worked out by hand, for every
// weapon family, with and without a discount.
TEST(WeaponPrice, LevelsAndTheDiscountDivideAndRoundUp) {
  struct Case {
    UpgradeType family;
    int32_t idx;
    int64_t level;
    double discount;  // 0: no discount stat on the sheet
    BigDouble first, second;
  };
  // The rows without a discount expect the plain formula results and so check that each family
  // reaches the right formula. The others check the division and the rounding: sword 2 costs 25000
  // / 3 = 8333.33, which becomes 8334.
  const Case cases[] = {
      {UpgradeType::Staff, 1, 0, 0, W::CalculateStaffUpgradeCostMoney1(1, 0),
       W::CalculateStaffUpgradeCostMoney2(1, 0)},
      {UpgradeType::Staff, 1, 1, 0, W::CalculateStaffUpgradeCostMoney1(1, 1),
       W::CalculateStaffUpgradeCostMoney2(1, 1)},
      {UpgradeType::Staff, 3, 9, 0, W::CalculateStaffUpgradeCostMoney1(3, 9),
       W::CalculateStaffUpgradeCostMoney2(3, 9)},
      {UpgradeType::Staff, 1, 0, 2, BigDouble(250.0), BigDouble(3.0)},  // 5 / 2 rounds up
      // 500 × 1.1² = 605 and 5 × 1.1² = 6.05 → 7, halved and rounded up.
      {UpgradeType::Staff, 1, 2, 2, BigDouble(303.0), BigDouble(4.0)},
      {UpgradeType::Sword, 2, 0, 3, BigDouble::Ceiling(BigDouble(25000.0) / BigDouble(3.0)),
       BigDouble(9.0)},
      // The portal families ignore the ordinary discount...
      {UpgradeType::PortalStaff, 4, 1, -2, P::CalculatePortalStaffUpgradeCostMoney1(4, 1),
       P::CalculatePortalStaffUpgradeCostMoney2(4, 1)},
      // ...and portal swords cost the same at any level.
      {UpgradeType::PortalSword, 7, 0, 0, P::CalculatePortalSwordUpgradeCostMoney1(7),
       P::CalculatePortalSwordUpgradeCostMoney3(7)},
  };
  for (const Case& c : cases) {
    StatSheet stats;
    // A positive discount goes under the stat that belongs to the family.
    if (c.discount > 0) stats[WeaponDiscountStat(c.family)] = BigDouble(c.discount);
    // A negative discount marks the row that puts its size under the ordinary weapon stat instead,
    // to show that a portal family takes no notice of it.
    if (c.discount < 0) stats[StatType::WeaponCostDiscount] = BigDouble(-c.discount);
    const WeaponPrice p = WeaponUpgradePrice(c.family, c.idx, c.level, stats);
    // The rows have no name, so failures are labelled with the family number, the index and the
    // level.
    const std::string name = std::to_string(static_cast<int>(c.family)) + "/" +
                             std::to_string(c.idx) + " level " + std::to_string(c.level);
    EXPECT_EQ(p.first, c.first) << name;
    EXPECT_EQ(p.second, c.second) << name;
    EXPECT_EQ(p.firstCurrency, MoneyType::Money1) << name;
    EXPECT_EQ(p.secondCurrency,
              c.family == UpgradeType::PortalSword ? MoneyType::Money3 : MoneyType::Money2)
        << name;
  }
}

TEST(WeaponLabel, MakeAtLevelZeroUpgradeAfter) {
  EXPECT_EQ(WeaponUpgradeLabelKey(0), "제작하기");
  // The wording changes once, at level 1, and is still the same at level 10, where a staff can go
  // no further.
  for (int64_t l : {1, 9, 10}) EXPECT_EQ(WeaponUpgradeLabelKey(l), "강화하기") << l;
}

// Buys one item per row from a prepared record. A refusal must leave the level and the balances
// alone; a success must raise the level by one and take both prices.
TEST(WeaponPurchase, RefusalsInOrderAndNothingChangesOnRefusal) {
  struct Case {
    const char* name;
    UpgradeType family;
    int32_t idx;
    int64_t level;       // the item's level before
    int64_t before;      // the previous item's level
    bool portalOpen;     // staff 50 and sword 50 at 10
    bool money;          // enough of both currencies
    const char* notice;  // nullptr: done
  };
  // Locked items answer with a hint key, while the cap, missing money and an unknown number are
  // refused with an empty notice. An ordinary weapon or portal staff needs the previous one at
  // level 10, so 9 is refused; a portal sword needs the previous one only at level 1, which is
  // already its cap.
  const Case cases[] = {
      {"staff 1 made again", UpgradeType::Staff, 1, 1, 0, false, true, nullptr},
      {"staff 2 after staff 1 at 10", UpgradeType::Staff, 2, 0, 10, false, true, nullptr},
      {"staff 2 with staff 1 at 9", UpgradeType::Staff, 2, 0, 9, false, true, "WeaponHint-2"},
      {"sword 5 with sword 4 at 3", UpgradeType::Sword, 5, 0, 3, false, true, "WeaponHint-2"},
      {"staff at the cap", UpgradeType::Staff, 3, 10, 10, false, true, ""},
      {"staff 2 without money", UpgradeType::Staff, 2, 0, 10, false, false, ""},
      {"portal staff closed", UpgradeType::PortalStaff, 1, 0, 0, false, true, "WeaponHint-6"},
      {"portal staff 1 open", UpgradeType::PortalStaff, 1, 0, 0, true, true, nullptr},
      {"portal staff 2 before 1 at 10", UpgradeType::PortalStaff, 2, 0, 9, true, true,
       "WeaponHint-2"},
      {"portal sword closed", UpgradeType::PortalSword, 2, 0, 1, false, true, "WeaponHint-6"},
      {"portal sword 2 before 1 made", UpgradeType::PortalSword, 2, 0, 0, true, true,
       "WeaponHint-5"},
      {"portal sword 2 after 1 made", UpgradeType::PortalSword, 2, 0, 1, true, true, nullptr},
      {"portal sword made once only", UpgradeType::PortalSword, 2, 1, 1, true, true, ""},
      {"no staff 51", UpgradeType::Staff, 51, 0, 10, false, true, ""},
      {"no portal staff 171", UpgradeType::PortalStaff, 171, 0, 10, true, true, ""},
  };
  for (const Case& c : cases) {
    UserInfoDataBase p;
    if (c.portalOpen) OpenPortal(p);
    if (c.money) RichInEveryCurrency(p);
    // Rows such as staff 51 lie past the end of the family. Their levels are neither set nor read,
    // and only the outcome is checked.
    const bool real = c.idx <= WeaponCount(c.family);
    if (real) UpgradeLevel(p, c.family, c.idx) = c.level;
    // The first item of a family has no predecessor.
    if (real && c.idx > 1) UpgradeLevel(p, c.family, c.idx - 1) = c.before;
    const BigDouble m1 = p.GetMoney(MoneyType::Money1), m2 = p.GetMoney(MoneyType::Money2),
                    m3 = p.GetMoney(MoneyType::Money3);
    // Taken before the purchase, because the price depends on the level and the purchase raises
    // it.
    const WeaponPrice price = WeaponUpgradePrice(c.family, c.idx, c.level, {});

    const Purchase r = BuyWeaponUpgrade(p, c.family, c.idx, {});
    EXPECT_EQ(r.outcome.done, c.notice == nullptr) << c.name;
    // A completed purchase must carry an empty notice as well.
    EXPECT_EQ(std::string(r.outcome.notice), c.notice ? c.notice : "") << c.name;
    if (!real) continue;
    // All three balances are compared, since the second currency depends on the family.
    if (c.notice) {
      EXPECT_EQ(UpgradeLevel(p, c.family, c.idx), c.level) << c.name;
      EXPECT_EQ(p.GetMoney(MoneyType::Money1), m1) << c.name;
      EXPECT_EQ(p.GetMoney(MoneyType::Money2), m2) << c.name;
      EXPECT_EQ(p.GetMoney(MoneyType::Money3), m3) << c.name;
    } else {
      EXPECT_EQ(r.newLevel, c.level + 1) << c.name;
      EXPECT_EQ(p.GetMoney(MoneyType::Money1), m1 - price.first) << c.name;
      // Portal swords take their second price from Money3 and the other families from Money2.
      EXPECT_EQ(p.GetMoney(price.secondCurrency),
                (price.secondCurrency == MoneyType::Money3 ? m3 : m2) - price.second)
          << c.name;
    }
  }
}

// Gives exactly the price of one upgrade and then takes 1 away from one currency, so the other is
// still sufficient. Nothing may be spent from either.
TEST(WeaponPurchase, OneCurrencyShortSpendsNeither) {
  for (MoneyType missing : {MoneyType::Money1, MoneyType::Money2}) {
    UserInfoDataBase p;
    // The price from level 1 is 550 and 6. The test relies on a new record already holding staff 1
    // at level 1: at level 0 the price would be 500 and 5, and the reduced 549 or 5 would still be
    // enough.
    const WeaponPrice price = WeaponUpgradePrice(UpgradeType::Staff, 1, 1, {});
    p.AddMoney(MoneyType::Money1, price.first);
    p.AddMoney(MoneyType::Money2, price.second);
    p.UseMoney(missing, BigDouble(1.0));
    EXPECT_FALSE(CanAffordWeapon(p, UpgradeType::Staff, 1, {}));
    const BigDouble m1 = p.GetMoney(MoneyType::Money1), m2 = p.GetMoney(MoneyType::Money2);
    // The purchase must refuse by itself; it cannot count on the caller having asked
    // CanAffordWeapon first.
    EXPECT_FALSE(BuyWeaponUpgrade(p, UpgradeType::Staff, 1, {}).outcome);
    EXPECT_EQ(p.GetMoney(MoneyType::Money1), m1);
    EXPECT_EQ(p.GetMoney(MoneyType::Money2), m2);
  }
}

// A slot is stored as a number plus a family. Staffs and portal staffs share one such pair and
// both kinds of sword share another, so equipping from one family replaces its counterpart.
TEST(WeaponEquip, SlotsAreSharedWithThePortalCounterpart) {
  UserInfoDataBase p;
  UpgradeLevel(p, UpgradeType::Staff, 3) = 1;
  // The portal is not opened in this test: equipping needs only an item that has been made, not
  // the condition for buying it.
  UpgradeLevel(p, UpgradeType::PortalStaff, 3) = 1;
  UpgradeLevel(p, UpgradeType::PortalSword, 2) = 1;

  // Staff 4 is still at level 0, so it cannot be equipped, and the slot keeps staff 1.
  EXPECT_EQ(std::string(EquipWeapon(p, UpgradeType::Staff, 4).notice), "WeaponHint-3");
  EXPECT_EQ(p.equipedStaffIdx, 1);  // refused: unchanged

  ASSERT_TRUE(EquipWeapon(p, UpgradeType::Staff, 3));
  EXPECT_TRUE(IsWeaponEquipped(p, UpgradeType::Staff, 3));
  ASSERT_TRUE(EquipWeapon(p, UpgradeType::PortalStaff, 3));
  EXPECT_FALSE(IsWeaponEquipped(p, UpgradeType::Staff, 3));  // the same number, other family
  EXPECT_TRUE(IsWeaponEquipped(p, UpgradeType::PortalStaff, 3));
  EXPECT_EQ(p.equipStaffType, UpgradeType::PortalStaff);

  ASSERT_TRUE(EquipWeapon(p, UpgradeType::PortalSword, 2));
  EXPECT_EQ(p.equipedSwordIdx, 2);
  EXPECT_EQ(p.equipSwordType, UpgradeType::PortalSword);
  EXPECT_EQ(p.equipedStaffIdx, 3);  // the staff slot is untouched
  // The number matches, but the slot now belongs to the portal family, so comparing the index
  // alone would give the wrong answer.
  EXPECT_FALSE(IsWeaponEquipped(p, UpgradeType::Sword, 2));
}

TEST(WeaponPower, PortalSwordsAreNamedByTheirStat) {
  // The stat of a portal sword depends on its index: the neighbours 20 and 21 raise different
  // stats.
  EXPECT_EQ(WeaponPowerStat(UpgradeType::PortalSword, 21), StatType::CriPowerPer1);
  EXPECT_EQ(WeaponPowerStat(UpgradeType::PortalSword, 20), StatType::CriticalChance);
  EXPECT_EQ(WeaponPowerStat(UpgradeType::Staff, 9), StatType::MagicPower);
  EXPECT_EQ(WeaponPowerStat(UpgradeType::Sword, 9), StatType::Mana);
  EXPECT_EQ(WeaponPowerStat(UpgradeType::PortalStaff, 9), StatType::MagicPowerPer8);
  // With a cap of 1 a portal sword is made once and never upgraded, which is what the "made once
  // only" row above relies on.
  EXPECT_EQ(WeaponCap(UpgradeType::PortalSword), 1);
  EXPECT_EQ(WeaponCount(UpgradeType::PortalStaff), 170);
  EXPECT_EQ(WeaponCount(UpgradeType::PortalSword), 102);
}

// Shows which artifacts are gated. Artifacts 13 and 15 need the awakening but 14 does not, and
// portal artifact 1 needs the portal open but 2 does not.
TEST(ArtifactPurchase, GatesCapsAndCurrencies) {
  struct Case {
    const char* name;
    UpgradeType family;
    int32_t n;
    int64_t level;  // -1: the cap
    bool awakened, portalOpen, money;
    const char* notice;  // nullptr: done
  };
  // As with weapons, a closed gate answers with a hint key, while the cap, a lack of money and an
  // unknown number give an empty notice.
  const Case cases[] = {
      {"artifact 1", UpgradeType::Artifact, 1, 0, false, false, true, nullptr},
      {"artifact 13 asleep", UpgradeType::Artifact, 13, 0, false, false, true, "WeaponHint-4"},
      {"artifact 15 asleep", UpgradeType::Artifact, 15, 0, false, false, true, "WeaponHint-4"},
      {"artifact 15 awakened", UpgradeType::Artifact, 15, 0, true, false, true, nullptr},
      {"artifact 14 asleep is free to buy", UpgradeType::Artifact, 14, 0, false, false, true,
       nullptr},
      {"artifact 11 at its cap of 1", UpgradeType::Artifact, 11, -1, false, false, true, ""},
      {"artifact 2 short", UpgradeType::Artifact, 2, 4, false, false, false, ""},
      {"portal artifact 1 closed", UpgradeType::PortalArtifact, 1, 0, false, false, true,
       "WeaponHint-6"},
      {"portal artifact 1 open", UpgradeType::PortalArtifact, 1, 0, false, true, true, nullptr},
      {"portal artifact 2 closed is free", UpgradeType::PortalArtifact, 2, 0, false, false, true,
       nullptr},
      {"portal artifact 11", UpgradeType::PortalArtifact, 11, 0, false, true, true, ""},
  };
  for (const Case& c : cases) {
    UserInfoDataBase p;
    // Magic 4 at level 101 is what makes the record count as awakened here.
    if (c.awakened) UpgradeLevel(p, UpgradeType::Magic, 4) = 101;
    if (c.portalOpen) OpenPortal(p);
    if (c.money) RichInEveryCurrency(p);
    const bool real = c.n <= ArtifactCount(c.family);
    // The -1 is replaced by the real cap, so that row stays at the cap even if its value changes.
    const int64_t level = c.level < 0 ? ArtifactCap(c.family, c.n) : c.level;
    if (real) UpgradeLevel(p, c.family, c.n) = level;
    // The currency differs between artifacts, so the balance to compare has to be looked up for
    // each row.
    const MoneyType cur = ArtifactCurrency(c.family, c.n);
    const BigDouble before = p.GetMoney(cur);

    const Purchase r = BuyArtifactUpgrade(p, c.family, c.n);
    EXPECT_EQ(r.outcome.done, c.notice == nullptr) << c.name;
    EXPECT_EQ(std::string(r.outcome.notice), c.notice ? c.notice : "") << c.name;
    if (!real) continue;
    EXPECT_EQ(UpgradeLevel(p, c.family, c.n), c.notice ? level : level + 1) << c.name;
    // The expected price uses the level from before the purchase, not the one stored now.
    EXPECT_EQ(p.GetMoney(cur), c.notice ? before : before - ArtifactPrice(c.family, c.n, level))
        << c.name;
  }
}

// Checks which artifacts lower a price by dividing it, and which have an explanation text.
TEST(ArtifactText, DividedPriceWordingAndInfoHints) {
  struct Case {
    UpgradeType family;
    int32_t n;
    bool divides;
    const char* hint;
  };
  // The number in a hint key need not be the artifact's own: portal artifact 5 points to
  // "PortalHint-10".
  const Case cases[] = {
      {UpgradeType::Artifact, 10, true, ""},  // WeaponCostDiscount
      {UpgradeType::Artifact, 1, false, ""},
      {UpgradeType::Artifact, 13, false, "ArtifactHint-13"},
      {UpgradeType::Artifact, 15, true, "ArtifactHint-15"},  // MagicExpDiscount
      {UpgradeType::Artifact, 9, true, ""},                  // MagicCostDiscount
      {UpgradeType::PortalArtifact, 5, false, "PortalHint-10"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ArtifactDividesPrice(c.family, c.n), c.divides) << c.n;
    EXPECT_EQ(std::string(ArtifactInfoHintKey(c.family, c.n)), c.hint) << c.n;
  }
  // For portal artifacts the rule is checked over the whole family: the wording for a divided
  // price goes with the PortalWeaponCostDiscount stat and no other.
  for (int32_t n = 1; n <= ArtifactCount(UpgradeType::PortalArtifact); ++n)
    EXPECT_EQ(ArtifactDividesPrice(UpgradeType::PortalArtifact, n),
              ArtifactStat(UpgradeType::PortalArtifact, n) == StatType::PortalWeaponCostDiscount)
        << n;
}

}  // namespace
}  // namespace bw::rules
