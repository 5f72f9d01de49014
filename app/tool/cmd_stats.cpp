// brambleway-tool stats PROFILE BATTLE: the hero's stat sheet from two saved records.
#include <fstream>
#include <iostream>
#include <sstream>

#include "ToolCommand.h"
#include "core/EnumTraits.h"
#include "core/nrbf/NrbfSave.h"
#include "data/GameDataBase.h"
#include "engine/AssetRoot.h"
#include "save/RecordSchemas.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

namespace bw::tool {
namespace {

constexpr const char* Stats_Usage =
    "usage: brambleway-tool stats PROFILE BATTLE [--data DIR]\n"
    "  PROFILE, BATTLE  Base64 text of a UserInfoDataBase and a UserBattleDataBase record\n"
    "                   (as written by 'save new' or 'save write'; '-' reads standard input)\n"
    "  --data DIR       the game data folder (fellows, animals, equipment sets; default: the\n"
    "                   one the game loads)\n"
    "Prints one line per stat in ascending order of value: name, value, display text.\n";

// Fills `out` with the whole input. On failure the error already names the path, so LoadRecord
// passes it on unchanged.
bool ReadText(const std::string& path, std::string& out, std::string& error) {
  std::stringstream ss;
  if (path == "-") {
    ss << std::cin.rdbuf();
  } else {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      error = "cannot read '" + path + "'";
      return false;
    }
    ss << in.rdbuf();
  }
  out = ss.str();
  // Text printed by the save command ends in a line break, which is cut off here before decoding.
  // Only trailing line breaks and spaces go; leading ones stay.
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' ')) {
    out.pop_back();
  }
  return true;
}

// `out` is assigned only after a successful decode, so a failure leaves the caller's record as it
// was.
template <typename T>
bool LoadRecord(const std::string& path, T& out, std::string& error) {
  std::string text;
  if (!ReadText(path, text, error)) return false;
  auto loaded = nrbf::LoadFromBase64<T>(text);
  if (!loaded) {
    error = path + ": " + loaded.error().ToString();
    return false;
  }
  out = std::move(*loaded);
  return true;
}

int RunStats(const std::vector<std::string>& args) {
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << Stats_Usage;
    return 0;
  }
  std::vector<std::string> files;
  std::string dataFolder = engine::AssetPath("data").string();
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--data") {
      if (i + 1 >= args.size()) return Fail("stats: --data needs a folder");
      dataFolder = args[++i];
    } else {
      // Anything other than --data counts as a file, including a mistyped option, which then shows
      // up as a wrong count or an unreadable file.
      files.push_back(args[i]);
    }
  }
  if (files.size() != 2) return Fail("stats: needs PROFILE and BATTLE (see stats --help)");
  // Standard input can be read to its end only once, so the second record would come out empty.
  if (files[0] == "-" && files[1] == "-") return Fail("stats: only one file can be '-'");
  UserInfoDataBase profile;
  UserBattleDataBase battle;
  std::string error;
  // The second load is skipped when the first fails, so `error` describes the first problem met.
  if (!LoadRecord(files[0], profile, error) || !LoadRecord(files[1], battle, error)) {
    return Fail("stats: " + error);
  }
  // The sheet counts the authored fellows, animals and equipment sets, as in the game.
  GameDataBase data;
  if (!data.LoadDataFolder(dataFolder, &error)) return Fail("stats: game data: " + error);
  const StatSheet sheet = data.GetAllStats(profile, battle);
  for (StatType type : EnumValues<StatType>()) {
    // The sheet need not hold each stat. A missing one is printed with a default BigDouble, so the
    // number of lines does not depend on the records.
    auto it = sheet.find(type);
    const Farcount::BigDouble v = it == sheet.end() ? Farcount::BigDouble() : it->second;
    // The fields are separated by tabs, which lets scripts split them.
    std::cout << EnumName(type) << '\t' << v.ToString() << '\t' << v.ToDisplayText()
              << GameDataBase::GetStatPercentDisplayText(type) << '\n';
  }
  return 0;
}

const bool registered =
    RegisterCommand({"stats", "the stat sheet of a profile and battle record", RunStats});

}  // namespace
}  // namespace bw::tool
