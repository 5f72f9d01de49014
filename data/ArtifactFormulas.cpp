/*
 * Answers what an artifact raises, how far it can go, what its next level costs and how strong it
 * is. Stat, cap and currency come from one table read through Row, while price and power come from
 * two switches over the same 1-based idx. Table order and case labels have to stay in step, since
 * nothing else ties them together. An idx outside the table falls to No_Artifact and to the
 * default branches.
 */
#include "data/ArtifactFormulas.h"

#include <array>

#include "data/FormulaMath.h"

namespace bw {

using namespace formula;

namespace {

/// What one artifact raises, how far, and what it is paid in.
struct ArtifactRow {
  StatType stat;
  int32_t maxLevel;
  MoneyType costType;
};

// Position is idx - 1, so inserting or reordering rows shifts every later artifact away from its
// price and power cases.
constexpr std::array<ArtifactRow, 15> Artifact_Rows = {{
    {StatType::MagicPowerPer1, 100, MoneyType::Money2},
    {StatType::MagicPowerPer1, 100, MoneyType::Money2},
    {StatType::MagicPowerPer1, 100, MoneyType::Money2},
    {StatType::ManaPer1, 100, MoneyType::Money2},
    {StatType::ManaPer1, 100, MoneyType::Money2},
    {StatType::ManaPer1, 100, MoneyType::Money2},
    {StatType::CriticalChance, 100, MoneyType::Money2},
    {StatType::CriticalPower, 100, MoneyType::Money2},
    {StatType::MagicCostDiscount, 100, MoneyType::Money2},
    {StatType::WeaponCostDiscount, 100, MoneyType::Money2},
    {StatType::ManaRegen, 1, MoneyType::Money2},
    {StatType::ManaPotion, 10, MoneyType::Money2},
    {StatType::MagicExpBonus, 240, MoneyType::Money3},
    {StatType::ServantMana, 10, MoneyType::Money2},
    {StatType::MagicExpDiscount, 100, MoneyType::Money3},
}};

constexpr ArtifactRow No_Artifact = {StatType::MagicPower, 100, MoneyType::Money2};

const ArtifactRow& Row(int32_t idx) {
  // The test comes before the subtraction: idx 1 reads position 0 and idx 15 position 14, while 0
  // and 16 get No_Artifact instead of reading outside the array.
  if (idx < 1 || idx > static_cast<int32_t>(Artifact_Rows.size())) return No_Artifact;
  return Artifact_Rows[static_cast<size_t>(idx - 1)];
}

}  // namespace

int32_t ArtifactFormulas::GetMaxArtifactUpgradeLevel(int32_t idx) { return Row(idx).maxLevel; }

StatType ArtifactFormulas::GetArtifactUpgradeType(int32_t idx) { return Row(idx).stat; }

MoneyType ArtifactFormulas::GetArtifactUpgradeCostType(int32_t idx) { return Row(idx).costType; }

// `level` is the level being left, so level 0 gives the base price. Artifact 1 costs 100 at level
// 0 and Ceil(109.5) = 110 at level 1.
BigDouble ArtifactFormulas::CalculateArtifactUpgradeCostMoney2(int32_t idx, int64_t level) {
  double l = static_cast<double>(level);
  switch (idx) {
    case 1:
      return Ceil(B(100) * Pow(B(1.095), l));
    case 2:
      return Ceil(B(500) * Pow(B(1.095), l));
    case 3:
      return Ceil(B(1000) * Pow(B(1.095), l));
    case 4:
      return Ceil(B(100) * Pow(B(1.08), l));
    case 5:
      return Ceil(B(500) * Pow(B(1.08), l));
    case 6:
      return Ceil(B(1000) * Pow(B(1.08), l));
    case 7:
    case 8:
      return Ceil(B(100) * Pow(B(1.12), l));
    case 9:
    case 10:
      return Ceil(B(750) * Pow(B(1.09), l));
    case 11:
      // Flat, because the row of artifact 11 has cap 1 and so only one step to pay for.
      return B(5000);
    case 12:
      return Ceil(B(1500) * Pow(B(2), l));
    case 13:
      // The price climbs 1000 a level to 68000 at level 58, then stays at 70000.
      if (level <= 58) return B(Add64(Mul64(1000, level), 10000));
      return B(70000);
    case 14:
      return Ceil(B(5000) * Pow(B(2.5), l));
    case 15:
      return B(Add64(Mul64(1000, level), 100000));
    default:
      return B(0);
  }
}

BigDouble ArtifactFormulas::CalculateArtifactPower(int32_t idx, int64_t level) {
  // Without this exit the exponent l - 1 would be -1, and artifact 1 would give Ceil(50 / 1.4) =
  // 36 at level 0.
  if (level == 0) return B(0);
  double l = static_cast<double>(level);
  switch (idx) {
    case 1:
      return Ceil(B(50) * Pow(B(1.4), l - 1.0));
    case 2:
      return Ceil(B(250) * Pow(B(1.4), l - 1.0));
    case 3:
      return Ceil(B(500) * Pow(B(1.4), l - 1.0));
    case 4:
      return B(5.0 * l);
    case 5:
      return B(25.0 * l);
    case 6:
      return B(50.0 * l);
    case 7:
      return B(0.25 * l);
    case 8:
      return B(2.0 * l);
    case 9:
      // A growing part plus 2 for each level after the first: level 1 gives 2 + 0 = 2, level 2
      // gives Ceil(2.28) + 2 = 5.
      return Ceil(B(2) * Pow(B(1.14), l - 1.0)) + B(Sub64(Mul64(2, level), 2));
    case 10:
      return Ceil(B(2) * Pow(B(1.9), l - 1.0)) + B(Sub64(Mul64(2, level), 2));
    case 11:
    case 14:
      return B(0.5 * l);
    case 12:
      return B(l);
    case 13:
      return B(0.15 * l);
    case 15:
      return Ceil(B(3) * Pow(B(4.6), l - 1.0));
    default:
      return B(0);
  }
}

}  // namespace bw
