/*
 * Answers lookups on the game's static data: localized texts, authored records and object
 * templates. Records are found by scanning lists that were filled beforehand. Templates are
 * fetched through the template loader on demand and kept in caches per area, battle system or
 * number, so a loader has to be set before anything new can be found. Standard exceptions from the
 * loader are logged and become null or a shorter list, which callers must expect.
 */
#include "data/GameDataBase.h"

#include <cmath>
#include <iostream>

#include "data/JsonHelper.h"
#include "save/UserInfoDataBase.h"

namespace bw {

int32_t GameDataBase::CurrentLanguage() const {
  // While a profile instance exists its language wins, so a code given to SetLanguage has no
  // effect on the result until that instance is gone.
  if (UserInfoDataBase::inst) return UserInfoDataBase::inst->language;
  return languageCode;
}

bool GameDataBase::Load(std::string* error) {
  try {
    // Parsing goes into a local first, so a JsonDataError leaves the current table untouched. The
    // true flag says that the text is a bare array, which ParseItems wraps before parsing.
    auto rows = JsonHelper::FromJson<LocalizationsData>(localizationsDataText, true);
    localizationsDatas = std::move(rows);
    return true;
  } catch (const JsonDataError& e) {
    if (error) *error = e.what();
    return false;
  }
}

std::string GameDataBase::FindLocalizationsText(std::string_view uid) const {
  return FindLocalizationsText(uid, CurrentLanguage());
}

// The first row with the key decides, even if a later duplicate has more text. Within it the order
// is requested language, English, Korean, then the key itself. With code 23, an empty Korean text
// and English "Sword", the result is "Sword". A code other than the two known ones starts at
// English.
std::string GameDataBase::FindLocalizationsText(std::string_view uid, int32_t languageCode) const {
  for (const auto& row : localizationsDatas) {
    if (row.uid != uid) continue;
    const std::string* preferred = nullptr;
    if (languageCode == Language_English) preferred = &row.English;
    if (languageCode == Language_Korean) preferred = &row.Korean;
    if (preferred && !preferred->empty()) return *preferred;
    if (!row.English.empty()) return row.English;
    if (!row.Korean.empty()) return row.Korean;
    return std::string(uid);
  }
  return std::string(uid);
}

// The pointer refers to an element of the list, so it must not be kept across a LoadDataFolder
// call, which replaces the list. The same holds for the other record lookups below.
const EquipmentSetData* GameDataBase::FindEquipmentSetData(AreaType areaType,
                                                           StageLevelType level) const {
  for (const auto& set : equipmentSetDatas) {
    if (set.areaType == areaType && set.level == level) return &set;
  }
  return nullptr;
}

const EquipmentSetData* GameDataBase::FindPortalEquipmentSetData(int32_t setIdx) const {
  for (const auto& set : portalEquipmentSetDatas) {
    if (set.idx == setIdx) return &set;
  }
  return nullptr;
}

const FellowData* GameDataBase::FindFellowData(int32_t idx) const {
  for (const auto& f : fellowDatas) {
    if (f.idx == idx) return &f;
  }
  return nullptr;
}

const FellowData* GameDataBase::FindAnimalData(int32_t idx) const {
  for (const auto& a : animalDatas) {
    if (a.idx == idx) return &a;
  }
  return nullptr;
}

// Stages 1 to 5 give a = 1 and map 1; stage 30 gives a = 6, remainder 0 and so map 6; stage 31
// gives a = 7 and map 1 again. Stage -5 gives a = -1, which the modulo turns into map 5. Above
// 16777216 a float cannot hold every whole number, so switching to integer or double division
// could move map boundaries there.
int32_t GameDataBase::GetStageMapIdx(int64_t stageNum) {
  // Divided in single precision, as the stage numbering has always been computed.
  const auto a = static_cast<int64_t>(std::ceil(static_cast<float>(stageNum) / 5.0f));
  // A true modulo, so that a stage number below 1 still names a map that exists.
  const auto m = static_cast<int32_t>(((a % 6) + 6) % 6);
  return m == 0 ? 6 : m;
}

std::string GameDataBase::GetStatPercentDisplayText(StatType statType) {
  // Relies on the numeric order of StatType: values up to and including Mana carry no unit.
  // Inserting or moving enum values around Mana changes what is printed.
  if (ToInt(statType) <= ToInt(StatType::Mana)) return "";
  if (statType == StatType::MagicExpBonus || statType == StatType::DimensionPower) return "";
  // Decided by the enum's name, case-sensitively, so renaming a stat to gain or lose "Key" changes
  // its unit.
  if (EnumName(statType).find("Key") != std::string::npos) return "";
  return "%";
}

// ---- templates ----

namespace {

// A broken template file is reported and treated as missing rather than ending the game.
const ObjectTemplate* LoadTemplateSafely(ITemplateLoader& loader, const std::string& path) {
  try {
    // Only the raw pointer is kept; the loader's library keeps the template alive.
    return loader.LoadTemplate(path).get();
  } catch (const std::exception& e) {
    std::cerr << "templates: " << e.what() << "\n";
    return nullptr;
  }
}

std::vector<const ObjectTemplate*> LoadAllTemplatesSafely(ITemplateLoader& loader,
                                                          const std::string& folder) {
  std::vector<const ObjectTemplate*> list;
  try {
    // If the folder load itself throws, the list stays empty and the caller receives it as a
    // normal result.
    for (const auto& t : loader.LoadAllTemplates(folder)) list.push_back(t.get());
  } catch (const std::exception& e) {
    std::cerr << "templates: " << e.what() << "\n";
  }
  return list;
}

}  // namespace

// Finds a cached template by comparing its Name() with idx in decimal, so a cache hit depends on
// templates being named by their number. A failed load is not recorded, so the next call for that
// number tries and logs again, unlike in LoadOnce.
const ObjectTemplate* GameDataBase::FindOrLoadNamed(std::vector<const ObjectTemplate*>& list,
                                                    const std::string& path, int64_t idx) {
  const std::string name = std::to_string(idx);
  for (const auto* t : list) {
    if (t && t->Name() == name) return t;
  }
  if (!templateLoader) return nullptr;
  const ObjectTemplate* loaded = LoadTemplateSafely(*templateLoader, path);
  if (loaded) list.push_back(loaded);
  return loaded;
}

// Caches by number and stores a null result too, so a template that failed to load is reported
// once and not tried again.
const ObjectTemplate* GameDataBase::LoadOnce(std::map<int32_t, const ObjectTemplate*>& cache,
                                             int32_t idx, const std::string& path) {
  if (auto it = cache.find(idx); it != cache.end()) return it->second;
  // Returns without touching the cache, so the same number can still be loaded after a loader is
  // set.
  if (!templateLoader) return nullptr;
  const ObjectTemplate* loaded = LoadTemplateSafely(*templateLoader, path);
  cache[idx] = loaded;
  return loaded;
}

namespace {

std::string MapPath(const std::string& folder, int64_t idx) {
  return "Maps/" + folder + "/" + std::to_string(idx);
}
std::string BossPath(const std::string& folder, int64_t idx) {
  return "Bosss/" + folder + "/" + std::to_string(idx);
}

const ObjectTemplate* FindNamed(const std::vector<const ObjectTemplate*>& list, int64_t idx) {
  const std::string name = std::to_string(idx);
  for (const auto* t : list) {
    if (t && t->Name() == name) return t;
  }
  return nullptr;
}

}  // namespace

const ObjectTemplate* GameDataBase::FindMap(AreaType areaType, int64_t idx) {
  // operator[] creates the area's empty list on first use, and passing it by reference lets the
  // loaded template be remembered there.
  return FindOrLoadNamed(maps[areaType], MapPath(EnumName(areaType), idx), idx);
}

const ObjectTemplate* GameDataBase::FindBoss(AreaType areaType, int64_t idx) {
  return FindOrLoadNamed(bosss[areaType], BossPath(EnumName(areaType), idx), idx);
}

// Loads the area's whole enemy folder on the first request and keeps the list, even when it came
// out empty. The returned reference stays valid as other areas are added, because std::map does
// not move its elements. Without a loader the shared empty list is returned and nothing is cached,
// so a later call can still load.
const std::vector<const ObjectTemplate*>& GameDataBase::GetEnemyListAtMap(AreaType areaType) {
  static const std::vector<const ObjectTemplate*> none;
  if (!templateLoader) return none;
  auto it = enemys.find(areaType);
  if (it == enemys.end()) {
    std::vector<const ObjectTemplate*> list;
    list = LoadAllTemplatesSafely(*templateLoader, "Enemys/" + EnumName(areaType));
    // Nulls are dropped before caching, so users of the list need no null check.
    std::erase(list, nullptr);
    it = enemys.emplace(areaType, std::move(list)).first;
  }
  return it->second;
}

const ObjectTemplate* GameDataBase::FindEnemy(AreaType areaType, int32_t idx) {
  // Searches the list of the whole folder and never loads a single enemy by path; a number missing
  // from that list gives null.
  return FindNamed(GetEnemyListAtMap(areaType), idx);
}

const ObjectTemplate* GameDataBase::FindMapDevildom(BattleSystemType battleSystemType,
                                                    int64_t idx) {
  // Uses the same "Maps/" root as FindMap, with the battle system's name as the folder, but a
  // separate cache.
  return FindOrLoadNamed(mapsDevildom[battleSystemType], MapPath(EnumName(battleSystemType), idx),
                         idx);
}

const ObjectTemplate* GameDataBase::FindBossDevildom(BattleSystemType battleSystemType,
                                                     int64_t idx) {
  return FindOrLoadNamed(bosssDevildom[battleSystemType], BossPath(EnumName(battleSystemType), idx),
                         idx);
}

const std::vector<const ObjectTemplate*>& GameDataBase::GetEnemyListAtMapDevildom(
    BattleSystemType battleSystemType) {
  static const std::vector<const ObjectTemplate*> none;
  if (!templateLoader) return none;
  auto it = enemysDevildom.find(battleSystemType);
  if (it == enemysDevildom.end()) {
    std::vector<const ObjectTemplate*> list;
    list = LoadAllTemplatesSafely(*templateLoader, "Enemys/" + EnumName(battleSystemType));
    std::erase(list, nullptr);
    it = enemysDevildom.emplace(battleSystemType, std::move(list)).first;
  }
  return it->second;
}

const ObjectTemplate* GameDataBase::FindEnemyDevildom(BattleSystemType battleSystemType,
                                                      int64_t idx) {
  return FindNamed(GetEnemyListAtMapDevildom(battleSystemType), idx);
}

// Every upgrade type other than Polymorph is served from the portal templates. The two caches are
// separate because the same idx names a different template in each folder.
const ObjectTemplate* GameDataBase::FindPolymorph(int32_t idx, UpgradeType upgradeType) {
  if (upgradeType == UpgradeType::Polymorph) {
    return LoadOnce(polymorphs, idx, "Polymorphs/" + std::to_string(idx));
  }
  return LoadOnce(portalPolymorphs, idx, "PortalPolymorphs/" + std::to_string(idx));
}

const ObjectTemplate* GameDataBase::FindServant(int32_t idx) {
  return LoadOnce(servants, idx, "Servants/" + std::to_string(idx));
}

}  // namespace bw
