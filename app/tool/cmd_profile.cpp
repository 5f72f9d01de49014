// brambleway-tool profile full|middle|all-clear --data-dir D: writes the developer profiles into
// the saved records of a data folder, as the development run's test panel does.
#include <iostream>

#include "ToolCommand.h"
#include "core/UserDataBase.h"
#include "data/GameDataBase.h"
#include "engine/AssetRoot.h"
#include "engine/DataDir.h"
#include "engine/store/SqlitePreferenceStore.h"
#include "rules/DevProfiles.h"
#include "save/DataBaseRoot.h"
#include "save/RecordCodecs.h"

namespace bw::tool {
namespace {

// Changes the saved records of a data folder to one of three developer profiles. RunProfile checks
// the arguments and loads the game data before it opens the store, so a mistake there leaves the
// records alone. It then loads the records through DataBaseRoot, lets the rules change them in
// memory and saves them all at once. The store is shared with DataBaseRoot by plain pointer, so it
// is attached before loading and detached before the function returns.
constexpr const char* Profile_Usage =
    "usage: brambleway-tool profile full|middle|all-clear [--data-dir D] [--magic-level N]\n"
    "  full       the late-game profile (hero level 500, stat 1 at 1400, every weapon,\n"
    "             artifact, set piece, polymorph and achievement at its top, invasion 600,\n"
    "             portal level 600 and stage 5699, boss rushes 20 and 25)\n"
    "  middle     the mid-game profile (stat 1 at 1100, magics at 110, invasion 500, portal\n"
    "             level 100 and stage 9)\n"
    "  all-clear  every normal stage, invasion 405, portal 255 and boss 19, boss rushes 20\n"
    "             and 25, VIP points 10 and 10\n"
    "  --data-dir D     the data folder whose records are changed (else $BRAMBLEWAY_DATA_DIR,\n"
    "                   else the game's own); the records are loaded, changed and saved\n"
    "  --magic-level N  the full profile's magic level (default 26, as in the test panel)\n";

int RunProfile(const std::vector<std::string>& args) {
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << Profile_Usage;
    return 0;
  }
  std::optional<std::string> kind, dataDirArg;
  int64_t magicLevel = 26;
  for (size_t i = 0; i < args.size(); ++i) {
    // An option standing last, without a value, fails this test and is reported by the final
    // branch as an unexpected argument. So is a second profile name.
    if (args[i] == "--data-dir" && i + 1 < args.size()) {
      dataDirArg = args[++i];
    } else if (args[i] == "--magic-level" && i + 1 < args.size()) {
      try {
        size_t used = 0;
        magicLevel = std::stoll(args[++i], &used);
        // stoll stops at the first character that is no digit, so "26x" gives 26 with used at 2 of
        // 3 characters and is refused here. Text without digits or too large a number makes stoll
        // throw, and ends in the same message. By then i already stands on the value, so the
        // message quotes it.
        if (used != args[i].size() || magicLevel < 0) throw std::invalid_argument("");
      } catch (const std::exception&) {
        return Fail("profile: --magic-level needs a whole number from 0, not '" + args[i] + "'");
      }
    } else if (!kind && !args[i].starts_with("-")) {
      kind = args[i];
    } else {
      return Fail("profile: unexpected argument '" + args[i] + "' (see profile --help)");
    }
  }
  if (!kind || (*kind != "full" && *kind != "middle" && *kind != "all-clear"))
    return Fail("profile: needs full, middle or all-clear (see profile --help)");

  GameDataBase data;
  std::string error;
  if (!data.LoadDataFolder(engine::AssetPath("data").string(), &error))
    return Fail("profile: game data: " + error);
  const auto dataDir = engine::PrepareDataDir(dataDirArg);
  if (!dataDir.Ok()) return Fail(dataDir.error);
  auto opened = engine::SqlitePreferenceStore::Open(engine::PreferenceFile(dataDir.dir));
  if (!opened.store) return Fail(opened.error);
  if (!opened.notice.empty()) std::cerr << "brambleway-tool: " << opened.notice << "\n";
  // The codecs are installed and the store is set before loading, which depends on both.
  InstallRecordCodecs();
  DataBaseRoot::SetStore(opened.store.get());
  DataBaseRoot::LoadUserData();
  for (const PendingNotice& n : DataBaseRegistry::TakePendingNotices())
    std::cerr << "brambleway-tool: " << n.localizationKey << "\n";
  const rules::DevRecords records{UserDataBase<UserInfoDataBase>::Inst(),
                                  UserDataBase<UserBattleDataBase>::Inst(), data};
  if (*kind == "all-clear") {
    rules::AllStageClear(records);
  } else {
    rules::ApplyDevProfile(
        records, *kind == "full" ? rules::DevProfile::Full : rules::DevProfile::Middle, magicLevel);
  }
  const bool saved = DataBaseRoot::SaveUserDataAll();
  // Kept as a copy, so the reason can still be printed after the store is detached.
  const std::string why = DataBaseRoot::LastSaveError();
  // The store belongs to opened and is destroyed when this function returns, so DataBaseRoot must
  // let go of it first. A new early return between attaching and this line would have to detach it
  // too.
  DataBaseRoot::SetStore(nullptr);
  if (!saved) return Fail("profile: the records could not be saved: " + why);
  std::cout << "wrote the " << *kind << " profile into " << dataDir.dir.string() << "\n";
  return 0;
}

const bool registered = RegisterCommand(
    {"profile", "write the developer profiles (full, middle, all-clear) into a data folder",
     RunProfile});

}  // namespace
}  // namespace bw::tool
