// Reading the data folder into GameDataBase: all files or nothing.
#include <fstream>
#include <iostream>
#include <sstream>

#include "data/AuthoredDataCheck.h"
#include "data/GameDataBase.h"
#include "data/JsonHelper.h"
#include "save/DataBaseRoot.h"

namespace bw {

namespace {

// Carries a message that already names the file from whichever step fails to the single catch in
// LoadDataFolder.
struct FileFault {
  std::string message;
};

std::string ReadWholeFile(const std::string& path) {
  // Binary mode keeps the bytes as they are on disk, without newline translation. An empty file is
  // no fault here; it returns an empty text that the JSON parser rejects later.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileFault{path + ": cannot be read"};
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw FileFault{path + ": read error"};
  return text.str();
}

template <typename T>
std::vector<T> ReadList(const std::string& path) {
  const std::string text = ReadWholeFile(path);
  try {
    // The false flag means these files hold an object with an "Items" list, unlike
    // localization.json, which is a bare array.
    return JsonHelper::FromJson<T>(text, false);
  } catch (const JsonDataError& e) {
    throw FileFault{path + ": " + e.what()};
  }
}

void Check(const std::string& path, const std::optional<std::string>& fault) {
  if (fault) throw FileFault{path + ": " + *fault};
}

}  // namespace

bool GameDataBase::LoadDataFolder(const std::string& folder, std::string* error) {
  // An empty folder stays empty, so the names resolve against the working directory instead of the
  // root; "data" becomes "data/".
  const std::string dir = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  try {
    const std::string locPath = dir + "localization.json";
    std::string locText = ReadWholeFile(locPath);
    const std::string equipPath = dir + "equipment_sets.json";
    // Each list is parsed and checked in a local, so a fault in one of these files leaves all
    // members unchanged.
    auto equipment = ReadList<EquipmentSetData>(equipPath);
    Check(equipPath, CheckAdventureEquipmentSets(equipment));
    const std::string portalPath = dir + "portal_equipment_sets.json";
    auto portal = ReadList<EquipmentSetData>(portalPath);
    Check(portalPath, CheckPortalEquipmentSets(portal));
    const std::string fellowPath = dir + "fellows.json";
    auto fellows = ReadList<FellowData>(fellowPath);
    Check(fellowPath, CheckFellows(fellows));
    const std::string animalPath = dir + "animals.json";
    auto animals = ReadList<FellowData>(animalPath);
    Check(animalPath, CheckFellows(animals));

    // Load reads its text from the member, so the new text has to be put there first. The old text
    // is kept aside to be restored on failure; the table of rows needs no restoring, since Load
    // replaces it only on success.
    std::string previousText = std::move(localizationsDataText);
    localizationsDataText = std::move(locText);
    std::string locError;
    if (!Load(&locError)) {
      localizationsDataText = std::move(previousText);
      throw FileFault{locPath + ": " + locError};
    }
    // Reached only when nothing can fail with a fault any more. Record pointers obtained earlier
    // from these lists become invalid here.
    equipmentSetDatas = std::move(equipment);
    portalEquipmentSetDatas = std::move(portal);
    fellowDatas = std::move(fellows);
    animalDatas = std::move(animals);
    return true;
  } catch (const FileFault& fault) {
    if (error) *error = fault.message;
    return false;
  }
}

void GameDataBase::InstallGameDataLoader(const std::string& folder) {
  // The folder is captured by value because the loader runs after this call has returned. The
  // instance is looked up on each run, so it need not exist yet at installation.
  DataBaseRoot::SetGameDataLoader([folder] {
    GameDataBase* data = GameDataBase::Inst();
    if (!data) {
      std::cerr << "game data: no GameDataBase in the scene, nothing loaded\n";
      return;
    }
    std::string error;
    if (!data->LoadDataFolder(folder, &error)) std::cerr << "game data: " << error << "\n";
  });
}

}  // namespace bw
