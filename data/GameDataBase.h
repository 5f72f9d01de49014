#pragma once
// The one holder of the game's static data: the localization table, the authored equipment,
// fellow and animal records, and the caches of object templates loaded by path.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Enums.h"
#include "core/Singletons.h"
#include "data/DataRecords.h"
#include "data/ITemplateLoader.h"
#include "data/StatSheet.h"

namespace bw {

class UserInfoDataBase;
class UserBattleDataBase;

/// System-language codes stored in the profile's `language` field.
inline constexpr int32_t Language_English = 10;
inline constexpr int32_t Language_Korean = 23;

/// Marks a string literal as a localization key for code that stores keys before looking them
/// up (tables of keys). The key check of the test suite collects these and the literals
/// passed to FindLocalizationsText.
constexpr const char* LocKey(const char* key) { return key; }

/// Static data of the main scene: records, localization and template caches.
class GameDataBase : public SimpleStaticMono<GameDataBase> {
 public:
  GameDataBase() = default;

  // ---- configured data (set before Load) ----
  std::string localizationsDataText;
  std::vector<LocalizationsData> localizationsDatas;
  std::vector<EquipmentSetData> equipmentSetDatas;
  std::vector<EquipmentSetData> portalEquipmentSetDatas;
  std::vector<FellowData> fellowDatas;
  std::vector<FellowData> animalDatas;

  // ---- template caches (references only; the resource system owns the templates) ----
  std::map<AreaType, std::vector<const ObjectTemplate*>> maps;
  std::map<AreaType, std::vector<const ObjectTemplate*>> enemys;
  std::map<AreaType, std::vector<const ObjectTemplate*>> bosss;
  std::map<BattleSystemType, std::vector<const ObjectTemplate*>> mapsDevildom;
  std::map<BattleSystemType, std::vector<const ObjectTemplate*>> enemysDevildom;
  std::map<BattleSystemType, std::vector<const ObjectTemplate*>> bosssDevildom;
  std::map<int32_t, const ObjectTemplate*> polymorphs;
  std::map<int32_t, const ObjectTemplate*> portalPolymorphs;
  std::map<int32_t, const ObjectTemplate*> servants;

  /// Fills `localizationsDatas` from `localizationsDataText` (a bare JSON array of rows).
  /// On a fault returns false with the reason in `error` and keeps the previous table.
  bool Load(std::string* error = nullptr);

  /// Reads the data files of a folder (localization.json, equipment_sets.json,
  /// portal_equipment_sets.json, fellows.json, animals.json), checks the records' invariants
  /// and runs Load. All or nothing: on the first fault returns false, names file, item and
  /// field in `error`, and keeps every previous list.
  bool LoadDataFolder(const std::string& folder, std::string* error = nullptr);

  /// Makes DataBaseRoot::LoadGameData() load `folder` into the current instance. A fault is
  /// logged on standard error and leaves the loaded data as it was.
  static void InstallGameDataLoader(const std::string& folder);

  // ---- localization ----
  /// The text of a key in the player's language; the key itself when there is none.
  std::string FindLocalizationsText(std::string_view uid) const;
  /// The same for a given system-language code.
  std::string FindLocalizationsText(std::string_view uid, int32_t languageCode) const;
  /// The language used by FindLocalizationsText(uid): the loaded profile's `language`, or the
  /// one set here while no profile is loaded (tools, tests).
  int32_t CurrentLanguage() const;
  void SetLanguage(int32_t code) { languageCode = code; }

  // ---- authored records (linear searches, first match wins; null when absent) ----
  const EquipmentSetData* FindEquipmentSetData(AreaType areaType, StageLevelType level) const;
  const EquipmentSetData* FindPortalEquipmentSetData(int32_t setIdx) const;
  const FellowData* FindFellowData(int32_t idx) const;
  const FellowData* FindAnimalData(int32_t idx) const;
  int32_t GetFellowCount() const { return static_cast<int32_t>(fellowDatas.size()); }
  int32_t GetAnimalCount() const { return static_cast<int32_t>(animalDatas.size()); }
  int32_t GetEquipmentCount() const { return static_cast<int32_t>(equipmentSetDatas.size()); }

  /// Map number 1..6 of an adventure or invasion stage: five stages per map, six maps in turn.
  static int32_t GetStageMapIdx(int64_t stageNum);

  /// The hero's complete stat sheet from the loaded profile and battle records: every
  /// StatType present, built fresh on each call.
  StatSheet GetAllStats() const;
  /// The same from given records (lookups create missing entries in them, as in play).
  StatSheet GetAllStats(UserInfoDataBase& profile, UserBattleDataBase& battle) const;

  /// The unit printed after a stat value: "%" or nothing.
  static std::string GetStatPercentDisplayText(StatType statType);

  // ---- object templates, loaded lazily and at most once per number ----
  void SetTemplateLoader(ITemplateLoader* loader) { templateLoader = loader; }
  const ObjectTemplate* FindMap(AreaType areaType, int64_t idx);
  const ObjectTemplate* FindBoss(AreaType areaType, int64_t idx);
  const std::vector<const ObjectTemplate*>& GetEnemyListAtMap(AreaType areaType);
  const ObjectTemplate* FindEnemy(AreaType areaType, int32_t idx);
  const ObjectTemplate* FindMapDevildom(BattleSystemType battleSystemType, int64_t idx);
  const ObjectTemplate* FindBossDevildom(BattleSystemType battleSystemType, int64_t idx);
  const std::vector<const ObjectTemplate*>& GetEnemyListAtMapDevildom(
      BattleSystemType battleSystemType);
  const ObjectTemplate* FindEnemyDevildom(BattleSystemType battleSystemType, int64_t idx);
  const ObjectTemplate* FindPolymorph(int32_t idx, UpgradeType upgradeType);
  const ObjectTemplate* FindServant(int32_t idx);

 private:
  const ObjectTemplate* FindOrLoadNamed(std::vector<const ObjectTemplate*>& list,
                                        const std::string& path, int64_t idx);
  const ObjectTemplate* LoadOnce(std::map<int32_t, const ObjectTemplate*>& cache, int32_t idx,
                                 const std::string& path);

  int32_t languageCode = Language_English;
  ITemplateLoader* templateLoader = nullptr;
};

}  // namespace bw
