// Writes valid streams of the saved records into a folder, as seeds for fuzz_nrbf.
#include <cstdio>
#include <fstream>
#include <string>

#include "core/nrbf/NrbfSave.h"
#include "save/RecordCodecs.h"

using namespace bw;

namespace {
// SaveToBytes returns the whole stream in memory, and binary mode keeps its bytes from being
// changed by newline translation on platforms that do that. An ofstream creates files but not
// folders, so `dir` must already exist.
template <typename T>
void Seed(const std::string& dir, const std::string& name, const T& record) {
  const auto bytes = nrbf::SaveToBytes(record);
  std::ofstream(dir + "/" + name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_seeds DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  UserInfoDataBase info;
  info.AddMoney(MoneyType::Money1, Farcount::BigDouble(1.5, 300));
  info.AddShowedContentPopup("상점");
  info.GetBookData(BookType::Enemy, 3);
  info.GetAchievementData(AchievementType::KillBossCount);
  UserBattleDataBase battle;
  battle.GetClearStageData(AreaType::Forest, BattleModeType::Boss, StageLevelType::Level1)
      .GetBossClearData(1);
  battle.GetEquipmentData(AreaType::Mine, StageLevelType::Level2).AddMakedEquipment(3);
  battle.devildomInvasionStageData().GetBossData(2);
  VersionChecker version;
  version.CheckIsUpdatedVersion("1.0.10");
  CloudRecordList blob;
  // Each entry is copy-constructed from the local record, so the list has its own objects and the
  // locals can still be written out as separate seeds below.
  blob.Add(std::make_shared<UserInfoDataBase>(info));
  blob.Add(std::make_shared<UserBattleDataBase>(battle));
  blob.Add(std::make_shared<VersionChecker>(version));
  // The two "-new" seeds are default-constructed records, which puts an untouched and a filled
  // stream of the same type side by side.
  Seed(dir, "info-new", UserInfoDataBase{});
  Seed(dir, "info", info);
  Seed(dir, "battle-new", UserBattleDataBase{});
  Seed(dir, "battle", battle);
  Seed(dir, "version", version);
  Seed(dir, "cloud", blob);
  return 0;
}
