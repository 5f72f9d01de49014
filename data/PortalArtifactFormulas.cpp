/*
 * Describes each portal artifact by a table row holding its stat and level cap, and by two
 * switches giving its price and power. Row and both switches use the same 1-based idx, so a change
 * to the artifact order must be made in all of them, and in the cost type check for 10. An idx
 * outside the table falls back to a row and default cases that yield zero price and power.
 */
#include "data/PortalArtifactFormulas.h"

#include <array>

#include "data/FormulaMath.h"

namespace bw {

using namespace formula;

namespace {

/// What one portal artifact raises and how far.
struct PortalArtifactRow {
  StatType stat;
  int32_t maxLevel;
};

constexpr std::array<PortalArtifactRow, 10> Portal_Artifact_Rows = {{
    {StatType::PortalWeaponCostDiscount, 100},
    {StatType::SuperCriChance, 100},
    {StatType::SuperCriPowerPer1, 100},
    {StatType::DimensionPowerPer1, 100},
    {StatType::PortalResBonus, 4},
    {StatType::PortalMoney2Bonus, 4},
    {StatType::PortalMoney3Bonus, 4},
    {StatType::CriticalChance, 1},
    {StatType::MagicPowerPer9, 10000},
    {StatType::MagicPowerPer11, 10000},
}};

constexpr PortalArtifactRow No_Portal_Artifact = {StatType::MagicPower, 100};

// Returns a reference to a constant that lives for the whole program, so callers may keep it.
const PortalArtifactRow& Row(int32_t idx) {
  if (idx < 1 || idx > static_cast<int32_t>(Portal_Artifact_Rows.size())) {
    return No_Portal_Artifact;
  }
  return Portal_Artifact_Rows[static_cast<size_t>(idx - 1)];
}

/// Terms of the running sum 200 + 400 + ... beyond which the closed form 100 (L+1) (L+2) is
/// used instead of adding term by term (the levels in play stop at 4).
constexpr int64_t Max_Running_Sum_Terms = 1000000;

// Adds level + 1 terms, so level 0 costs 200, level 1 costs 600 and level 4 costs 3000, equal to
// 100 * 5 * 6 in the closed form.
BigDouble RunningSumCost(int64_t level) {
  if (level >= Max_Running_Sum_Terms) {
    // Multiplies as big numbers, which avoids both a very long loop and 64-bit overflow.
    return B(100) * B(static_cast<double>(level) + 1.0) * B(static_cast<double>(level) + 2.0);
  }
  BigDouble cost = B(0);
  for (int64_t i = 0; i <= level; ++i) cost = cost + B(200 * (i + 1));
  return cost;
}

}  // namespace

int32_t PortalArtifactFormulas::GetMaxPortalArtifactUpgradeLevel(int32_t idx) {
  return Row(idx).maxLevel;
}

StatType PortalArtifactFormulas::GetPortalArtifactUpgradeType(int32_t idx) { return Row(idx).stat; }

MoneyType PortalArtifactFormulas::GetPortalArtifactUpgradeCostType(int32_t idx) {
  return idx == 10 ? MoneyType::Money3 : MoneyType::Money4;
}

BigDouble PortalArtifactFormulas::CalculatePortalArtifactUpgradeCost(int32_t idx, int64_t level) {
  switch (idx) {
    case 1:
      return B(Add64(level, 20));
    case 2:
    case 3:
      return B(15);
    case 4:
      return B(25);
    case 5:
      return B(Add64(Mul64(200, level), 200));
    case 6:
    case 7:
      return RunningSumCost(level);
    case 8:
      return B(1000);
    case 9:
      return B(50);
    case 10:
      return B(50000);
    default:
      return B(0);
  }
}

BigDouble PortalArtifactFormulas::CalculatePortalArtifactPower(int32_t idx, int64_t level) {
  // Needed because some formulas are not zero at level 0: artifact 8 would still give 7.
  if (level == 0) return B(0);
  double l = static_cast<double>(level);
  switch (idx) {
    case 1:
      // Doubles with each level: 2, 4, 8.
      return Ceil(B(2) * Pow(B(2), l - 1.0));
    case 2:
      return B(0.1 * l);
    case 3:
      return B(2.0 * l);
    case 4:
      return B(1.5 * l);
    case 5:
    case 6:
    case 7:
      return B(100.0 * l);
    case 8:
      // Does not depend on the level, as this artifact's cap is 1.
      return B(7);
    case 9:
    case 10:
      // Level 1 gives 10 and level 2 gives 22, so each level adds more than the last.
      return B(l * (l + 9.0));
    default:
      return B(0);
  }
}

}  // namespace bw
