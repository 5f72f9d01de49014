/*
 * Makes the game's static formula functions reachable by name and converts between text and their
 * values. BuildCatalog pairs each function with its own name, FormulaCatalog keeps the resulting
 * list for the whole run, and FindFormula searches it. On the way in, the two parse functions turn
 * argument text into numbers and throw FormulaArgumentError with a readable reason when they
 * cannot. On the way out, a FormulaResult carries one value tagged by its kind, which PlainText
 * and ToolText write as text.
 */
#include "data/FormulaCatalog.h"

#include <charconv>
#include <system_error>

#include "core/BigDoubleParse.h"
#include "data/AchievementFormulas.h"
#include "data/ArtifactFormulas.h"
#include "data/BossRushFormulas.h"
#include "data/DevildomFormulas.h"
#include "data/FormulaInvoker.h"
#include "data/MagicFormulas.h"
#include "data/MissionFormulas.h"
#include "data/PolymorphFormulas.h"
#include "data/PortalArtifactFormulas.h"
#include "data/PortalCollectionFormulas.h"
#include "data/PortalStageFormulas.h"
#include "data/PortalWeaponFormulas.h"
#include "data/ResourcePurchaseFormulas.h"
#include "data/ServantFormulas.h"
#include "data/StageFormulas.h"
#include "data/StatUpgradeFormulas.h"
#include "data/WeaponFormulas.h"

namespace bw {

using Farcount::BigDouble;

// `kind` decides which field is read, so it has to be set together with the matching value; the
// other fields are ignored.
std::string FormulaResult::PlainText() const {
  switch (kind) {
    case Kind::Big:
      return big.ToString();
    case Kind::Integer:
      return std::to_string(integer);
    // The buffer holds the shortest form of any double, which needs at most 24 characters, so the
    // error code of to_chars is not consulted.
    case Kind::Real: {
      // Shortest text that reads back as the same value (a float result as a float).
      char buffer[64];
      // The cast back to float matters: 0.1f widened to double would print as 0.10000000149011612,
      // but as a float it prints as 0.1.
      auto res = singlePrecision
                     ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(real))
                     : std::to_chars(buffer, buffer + sizeof buffer, real);
      // to_chars writes no terminating zero, so the end of the text has to come from res.ptr.
      return std::string(buffer, res.ptr);
    }
    case Kind::Boolean:
      return boolean ? "true" : "false";
    case Kind::Name:
      return name;
  }
  // Reached only when `kind` holds none of the values above; the result is then an empty string.
  return {};
}

// A big number yields two columns separated by a tab, the display text first and the PlainText
// form second. The other kinds yield a single column, so a reader that splits on the tab must cope
// with both.
std::string FormulaResult::ToolText() const {
  if (kind == Kind::Big) return big.ToDisplayText() + "\t" + big.ToString();
  return PlainText();
}

// Both bounds are inclusive. from_chars reads decimal digits with an optional minus and skips
// neither spaces nor a plus sign, so " 5" and "+5" are refused. With bounds 1 to 15, "12" returns
// 12, "16" is out of range, and "1.5" is not a whole number because reading stops at the point.
int64_t ParseIntegerArgument(const std::string& text, int64_t min, int64_t max) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  // `ptr` ends at the first character not read, so comparing it with `end` is what reveals
  // trailing text such as the x in "12x".
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Overflow needs its own test: from_chars then leaves `value` at 0, which could lie within the
  // bounds. The bounds are compared only when the whole text was read, so with a maximum of 15
  // "99x" is reported as not a number rather than as out of range.
  if (ec == std::errc::result_out_of_range ||
      (ec == std::errc() && ptr == end && (value < min || value > max))) {
    throw FormulaArgumentError("'" + text + "' is out of range (" + std::to_string(min) + " to " +
                               std::to_string(max) + ")");
  }
  // Takes whatever the range test let through: text without leading digits, text with something
  // after the digits, and empty text.
  if (ec != std::errc() || ptr != end || text.empty()) {
    throw FormulaArgumentError("'" + text + "' is not a whole number");
  }
  return value;
}

// Unlike ParseIntegerArgument this applies no bounds of its own; a formula that takes a big number
// has to cope with its size itself.
BigDouble ParseBigArgument(const std::string& text) {
  std::string error;
  // `error` is used only when the returned optional is empty, and then supplies the reason at the
  // end of the message.
  if (auto value = Farcount::ParseBigDouble(text, &error)) return *value;
  throw FormulaArgumentError("'" + text + "' is not a number: " + error);
}

namespace {

// One line per formula: the name is the function's own name.
#define BW_FORMULA(Family, Name) formula_invoker::MakeEntry(#Name, &Family::Name)

// The macro uses the function name without its class as the key, so names must be unique across
// all families; a second entry with the same name would never be found by FindFormula. Renaming a
// function also renames its entry. Taking the address as &Family::Name needs a function without
// overloads. Parameters and return types differ between entries, from GetArtifactCount with no
// argument to CalculateDevildomStageEnemyHp with five, and results include integers, enums,
// booleans and big numbers, so MakeEntry has to accept each signature listed here.
std::vector<FormulaEntry> BuildCatalog() {
  return {
      // Fixed limits and the hero's level.
      BW_FORMULA(StageFormulas, GetMaxPlayerLevel),
      BW_FORMULA(StageFormulas, GetLastNormalStageNum),
      BW_FORMULA(StageFormulas, GetLastBossStageNum),
      BW_FORMULA(StageFormulas, GetMaxBossKeyCount),
      BW_FORMULA(StageFormulas, GetDevildomInvasionKeyCount),
      BW_FORMULA(StageFormulas, GetDevildomInvasionLastBossStageNum),
      BW_FORMULA(StageFormulas, GetMaxPLevel),
      BW_FORMULA(StageFormulas, GetPortalBossKeyCount),
      BW_FORMULA(StageFormulas, GetBossRushKeyCount),
      BW_FORMULA(StageFormulas, GetBossRushMaxStage),
      BW_FORMULA(StageFormulas, CalculatePlayerMaxExp),
      BW_FORMULA(StageFormulas, CalculatePlayerLevelMagicPower),
      BW_FORMULA(StageFormulas, CalculatePlayerLevelMp),
      BW_FORMULA(StageFormulas, CalculatePlayerLevelCriticalChance),
      BW_FORMULA(StageFormulas, CalculatePlayerLevelCriticalPower),
      BW_FORMULA(StageFormulas, CalculatePlayerLevelMpRegen),
      BW_FORMULA(StageFormulas, GetManaPotionMpRegen),
      BW_FORMULA(StageFormulas, GetBaseSuperCriticalChance),
      BW_FORMULA(StageFormulas, GetBaseSuperCriticalPower),
      // Adventure stages.
      BW_FORMULA(StageFormulas, GetEnemyLevel),
      BW_FORMULA(StageFormulas, CalculateEnemyExp),
      BW_FORMULA(StageFormulas, CalculateStageEnemyHp),
      BW_FORMULA(StageFormulas, CalculateStageMoney1),
      BW_FORMULA(StageFormulas, CalculateStageMoney2),
      BW_FORMULA(StageFormulas, CalculateStageMoney3),
      BW_FORMULA(StageFormulas, CalculateBossFirstClearMoney2),
      // Devildom invasion.
      BW_FORMULA(DevildomFormulas, GetInvasionStartLevel),
      BW_FORMULA(DevildomFormulas, CalculateDevildomEnemyLevel),
      BW_FORMULA(DevildomFormulas, CalculateDevildomEnemyExp),
      BW_FORMULA(DevildomFormulas, CalculateDevildomStageEnemyHp),
      BW_FORMULA(DevildomFormulas, CalculateDevildomStageMoney1),
      BW_FORMULA(DevildomFormulas, CalculateDevildomStageMoney2),
      BW_FORMULA(DevildomFormulas, CalculateDevildomStageMoney3),
      BW_FORMULA(DevildomFormulas, CalculateInvasionBonusPower),
      // Portal stages and the portal level.
      BW_FORMULA(PortalStageFormulas, CalculatePortalEnemyLevel),
      BW_FORMULA(PortalStageFormulas, CalculatePortalAppropriateAntiDPower),
      BW_FORMULA(PortalStageFormulas, CalculatePortalAntiDPowerMinus),
      BW_FORMULA(PortalStageFormulas, CalculatePortalEnemyExp),
      BW_FORMULA(PortalStageFormulas, CalculatePortalStageEnemyHp),
      BW_FORMULA(PortalStageFormulas, CalculatePortalStageMoney1),
      BW_FORMULA(PortalStageFormulas, CalculatePortalStageMoney2),
      BW_FORMULA(PortalStageFormulas, CalculatePortalBossStageMoney3),
      BW_FORMULA(PortalStageFormulas, CalculatePortalBossStageMoney4),
      BW_FORMULA(PortalStageFormulas, CalculatePortalBossFirstClearStageMoney2),
      BW_FORMULA(PortalStageFormulas, CalculatePLevelMaxExp),
      BW_FORMULA(PortalStageFormulas, CalculatePLevelDimensionPower),
      BW_FORMULA(PortalStageFormulas, CalculatePLevelBonusMagicPower),
      // Boss rushes.
      BW_FORMULA(BossRushFormulas, CalculateBossRushEnemyLevel),
      BW_FORMULA(BossRushFormulas, CalculateBossRushEnemyExp),
      BW_FORMULA(BossRushFormulas, CalculateBossRushStageEnemyHp),
      BW_FORMULA(BossRushFormulas, CalculateBossRushStageMoney),
      // Stat upgrades.
      BW_FORMULA(StatUpgradeFormulas, MaxNormalStatUpgradeLevel),
      BW_FORMULA(StatUpgradeFormulas, CalculateNormalStatUpgradeCost),
      BW_FORMULA(StatUpgradeFormulas, CalculateNormalStatUpgradePoint),
      // Magic.
      BW_FORMULA(MagicFormulas, GetMagicCount),
      BW_FORMULA(MagicFormulas, MaxMagicUpgradeLevel),
      BW_FORMULA(MagicFormulas, GetMagicExpBasePoint),
      BW_FORMULA(MagicFormulas, CalculateMagicUpgradeCost),
      BW_FORMULA(MagicFormulas, CalculateMagicUpgradeMagicPowerPer),
      BW_FORMULA(MagicFormulas, CalculateMagicUpgradeMagicPowerPer2),
      BW_FORMULA(MagicFormulas, CalculateMagicUpgradeDamage),
      BW_FORMULA(MagicFormulas, CalculateMagicUpgradeMP),
      BW_FORMULA(MagicFormulas, CalculateMagicExp),
      // Staffs and swords.
      BW_FORMULA(WeaponFormulas, GetWeaponCount),
      BW_FORMULA(WeaponFormulas, GetMaxWeaponUpgradeLevel),
      BW_FORMULA(WeaponFormulas, CalculateStaffUpgradeCostMoney1),
      BW_FORMULA(WeaponFormulas, CalculateStaffUpgradeCostMoney2),
      BW_FORMULA(WeaponFormulas, CalculateSwordUpgradeCostMoney1),
      BW_FORMULA(WeaponFormulas, CalculateSwordUpgradeCostMoney2),
      BW_FORMULA(WeaponFormulas, CalculateStaffPower),
      BW_FORMULA(WeaponFormulas, CalculateSwordPower),
      // Artifacts.
      BW_FORMULA(ArtifactFormulas, GetArtifactCount),
      BW_FORMULA(ArtifactFormulas, GetMaxArtifactUpgradeLevel),
      BW_FORMULA(ArtifactFormulas, GetArtifactUpgradeType),
      BW_FORMULA(ArtifactFormulas, GetArtifactUpgradeCostType),
      BW_FORMULA(ArtifactFormulas, CalculateArtifactUpgradeCostMoney2),
      BW_FORMULA(ArtifactFormulas, CalculateArtifactPower),
      // Polymorph forms, servants and resources.
      BW_FORMULA(PolymorphFormulas, GetMaxPolymorphCount),
      BW_FORMULA(PolymorphFormulas, CalculatePolymorphPower),
      BW_FORMULA(PolymorphFormulas, CalculatePolymorphLevelCost2),
      BW_FORMULA(PolymorphFormulas, CalculatePolymorphLevelCost3),
      BW_FORMULA(ServantFormulas, GetServantCount),
      BW_FORMULA(ServantFormulas, GetServantManaBasePoint),
      BW_FORMULA(ServantFormulas, CalculateServantUpgradeCostMoney2),
      BW_FORMULA(ServantFormulas, CalculateServantUpgradeCostMoney3),
      BW_FORMULA(ServantFormulas, CalculateServantPower),
      BW_FORMULA(ResourcePurchaseFormulas, GetResourcePurchaseCostByMoney2),
      BW_FORMULA(ResourcePurchaseFormulas, ApplyCostDiscount),
      // Portal weapons.
      BW_FORMULA(PortalWeaponFormulas, GetPortalWeaponCount),
      BW_FORMULA(PortalWeaponFormulas, GetMaxPortalWeaponUpgradeLevel),
      BW_FORMULA(PortalWeaponFormulas, CalculatePortalStaffUpgradeCostMoney1),
      BW_FORMULA(PortalWeaponFormulas, CalculatePortalStaffUpgradeCostMoney2),
      BW_FORMULA(PortalWeaponFormulas, CalculatePortalStaffPower),
      BW_FORMULA(PortalWeaponFormulas, CalculatePortalSwordUpgradeCostMoney1),
      BW_FORMULA(PortalWeaponFormulas, CalculatePortalSwordUpgradeCostMoney3),
      BW_FORMULA(PortalWeaponFormulas, GetPortalSwordStatType),
      BW_FORMULA(PortalWeaponFormulas, CalculatePortalSwordPower),
      // Portal artifacts.
      BW_FORMULA(PortalArtifactFormulas, GetPortalArtifactCount),
      BW_FORMULA(PortalArtifactFormulas, GetMaxPortalArtifactUpgradeLevel),
      BW_FORMULA(PortalArtifactFormulas, GetPortalArtifactUpgradeType),
      BW_FORMULA(PortalArtifactFormulas, GetPortalArtifactUpgradeCostType),
      BW_FORMULA(PortalArtifactFormulas, CalculatePortalArtifactUpgradeCost),
      BW_FORMULA(PortalArtifactFormulas, CalculatePortalArtifactPower),
      // Portal polymorph forms and resource upgrades.
      BW_FORMULA(PortalCollectionFormulas, GetMaxPortalPolymorphCount),
      BW_FORMULA(PortalCollectionFormulas, GetPortalPolymorphGetStage),
      BW_FORMULA(PortalCollectionFormulas, CalculatePortalPolymorphPower),
      BW_FORMULA(PortalCollectionFormulas, CalculatePortalPolymorphPower2),
      BW_FORMULA(PortalCollectionFormulas, GetMaxPortalResUpgradeLevel),
      BW_FORMULA(PortalCollectionFormulas, CalculatePortalResUpgradeCost),
      BW_FORMULA(PortalCollectionFormulas, GetPortalResUpgradePower),
      // Achievements and missions.
      BW_FORMULA(AchievementFormulas, GetAchievementMaxCompleteCount),
      BW_FORMULA(AchievementFormulas, GetAchievementCompletePoint),
      BW_FORMULA(AchievementFormulas, GetAchievementRewardPoint),
      BW_FORMULA(AchievementFormulas, IsAccumulateAchievement),
      BW_FORMULA(MissionFormulas, GetMaxMissionCompleteCount),
      BW_FORMULA(MissionFormulas, GetMissionRewardType),
      BW_FORMULA(MissionFormulas, CalculateMissionReward),
      BW_FORMULA(MissionFormulas, GetMissionCompletePoint),
  };
}

#undef BW_FORMULA

}  // namespace

const std::vector<FormulaEntry>& FormulaCatalog() {
  // Built on the first call and kept until the program ends. Initialisation of a local static is
  // thread-safe, and since the vector is const, references and pointers to its entries stay valid
  // between calls.
  static const std::vector<FormulaEntry> catalog = BuildCatalog();
  return catalog;
}

// Compares the entries one after another in catalog order. The match is exact and case-sensitive,
// without the class: "CalculateArtifactPower" is found, "ArtifactFormulas::CalculateArtifactPower"
// is not.
const FormulaEntry* FindFormula(std::string_view name) {
  for (const auto& entry : FormulaCatalog()) {
    // The pointer refers into the static catalog, which keeps ownership, so the caller must not
    // delete it. The loop variable has to stay a reference, since the address of a copy would
    // dangle.
    if (entry.name == name) return &entry;
  }
  // An unknown name is not an error here; callers must test for null before using the entry.
  return nullptr;
}

}  // namespace bw
