#pragma once
// Plain records of the authored game data: localization rows, stat bonuses, costs,
// equipment sets, fellows and animals.
#include <cstdint>
#include <string>
#include <vector>

#include "core/BigDouble.h"
#include "core/Enums.h"

namespace bw {

/// One row of the localization table: the lookup key and its two texts (either may be empty).
struct LocalizationsData {
  std::string uid;
  std::string Korean;
  std::string English;
};

/// One stat bonus; `point` is in the unit of its stat.
struct StatData {
  StatType statType = StatType::MagicPower;
  Farcount::BigDouble point;
};

/// One cost or one amount of a currency or area resource.
struct ResourcesData {
  MoneyType moneyType = MoneyType::Money1;
  Farcount::BigDouble point;
};

/// An equipment set: its parts and the bonus granted once every part is made.
struct EquipmentSetData {
  /// One part of a set; the part with `idx` k stands at position k - 1 of its set.
  struct EquipmentData {
    int32_t idx = 1;
    EquipmentPartType equipmentPartType = EquipmentPartType::Helmet;
    /// Path of the part's picture in the icon atlas (empty: none).
    std::string icon;
    std::vector<StatData> statDatas = std::vector<StatData>(1);
    std::vector<ResourcesData> costDatas = std::vector<ResourcesData>(3);
  };

  int32_t idx = 1;
  std::string displayName;
  AreaType areaType = AreaType::Forest;
  StageLevelType level = StageLevelType::Level1;
  std::vector<StatData> statDatas = std::vector<StatData>(2);
  std::vector<EquipmentData> equipmentDatas;
};

/// A fellow or an animal: one stat bonus per level and the two costs of each level step.
struct FellowData {
  int32_t idx = 1;
  std::string displayName;
  std::vector<ResourcesData> costDatas1;
  std::vector<ResourcesData> costDatas2;
  std::vector<StatData> statDatas = std::vector<StatData>(4);
};

}  // namespace bw
