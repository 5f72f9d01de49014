/*
 * Plays boss rushes without drawing and reports them as text. Options are checked first, then the
 * profile and progress records are installed as the shared instances that the key rules and the
 * summary read. Each pass of the main loop loads a battle, steps it until it ends or the game time
 * is used up, answers the end popup and goes home. The records reach disk only after the last
 * rush, and only with --save-to.
 */
#include "BossRushRun.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>

#include "RecordFiles.h"
#include "ToolCommand.h"
#include "battle/BattleBossRushSystem.h"
#include "battle/BattleConfig.h"
#include "battle/BattleScene.h"
#include "battle/BattleView.h"
#include "battle/GameDataStatSource.h"
#include "battle/LevelOnlyStatSource.h"
#include "core/EnumTraits.h"
#include "data/GameDataBase.h"
#include "engine/AssetRoot.h"
#include "rules/BossRushKeys.h"
#include "rules/BossRushRewards.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

namespace bw::tool {

const char* const Boss_Rush_Usage =
    "       brambleway-tool battle --system BossRush --rush Money2|Money3 --take-reward yes|no\n"
    "         [--repeat] [--fast-attack] [--auto-potion] [--seconds N] [--seed N]\n"
    "         [--profile FILE --battle FILE] [--save-to DIR] [--config FILE] [--data DIR]\n"
    "         [--level-stats]\n"
    "\n"
    "A boss rush climbs from stage 1 until a stage runs out of time or the last stage is\n"
    "passed (after N seconds of game time, default 1200, the player gives up), then answers\n"
    "the end popup: --take-reward yes spends one key and pays the highest stage cleared,\n"
    "no leaves without paying or spending. One line per stage (cleared or failed, the stage,\n"
    "the area, the game time used, the hero level and what taking the reward would pay), one\n"
    "line per rush end and a summary. --repeat starts further rushes while game time and, to\n"
    "take rewards, keys are left. A rush needs a key to start.\n";

namespace {

// Swallows the save requests made during battle, so playing writes no files through the saver.
class NoSave : public IRecordSaver {
 public:
  void SaveUserDataAll() override {}
};

// The rush and the reward answer have no default: an empty optional lets Parse tell "not given"
// from a chosen value, "no" included.
struct RushOptions {
  std::optional<BossRushType> rush;
  std::optional<bool> takeReward;
  bool repeat = false, fastAttack = false, autoPotion = false, levelStats = false;
  double seconds = 1200.0;
  uint64_t seed = 1;
  std::string config = BattleConfig::DefaultPath();
  std::string profile, battle, saveTo;
  std::string dataFolder = engine::AssetPath("data").string();
};

// Parses the options; an error message when one is wrong.
std::optional<std::string> Parse(const std::vector<std::string>& args, RushOptions& o) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--repeat") {
      o.repeat = true;
      continue;
    }
    // The conditional yields a reference to one of the three flags, so the single assignment sets
    // just that one.
    if (a == "--fast-attack" || a == "--auto-potion" || a == "--level-stats") {
      (a == "--fast-attack"   ? o.fastAttack
       : a == "--auto-potion" ? o.autoPotion
                              : o.levelStats) = true;
      continue;
    }
    static const char* const Valued[] = {"--system", "--rush",   "--take-reward", "--seconds",
                                         "--seed",   "--config", "--data",        "--profile",
                                         "--battle", "--save-to"};
    // The name is checked before its value is fetched, so a misspelled last option is reported as
    // unknown and not as lacking a value.
    bool known = false;
    for (const char* v : Valued) known = known || a == v;
    if (!known) return "unknown boss rush option '" + a + "' (see 'battle --help')";
    if (i + 1 >= args.size()) return a + " needs a value";
    // Takes the next argument whatever it looks like, and moves the index past it.
    const std::string& v = args[++i];
    if (a == "--system") {
      if (v != "BossRush") return "--system must be Adventure or BossRush, not '" + v + "'";
    } else if (a == "--rush") {
      o.rush = TryParseEnum<BossRushType>(v);
      if (!o.rush) return "--rush must be Money2 or Money3, not '" + v + "'";
    } else if (a == "--take-reward") {
      if (v != "yes" && v != "no") return "--take-reward must be yes or no, not '" + v + "'";
      o.takeReward = v == "yes";
    } else if (a == "--seconds") {
      // ParseInt must use up the whole text, so "1.5" and "20s" are refused along with 0.
      auto s = ParseInt(v);
      if (!s || *s < 1 || *s > 10'000'000)
        return std::string("--seconds must be a whole number from 1 to 10000000");
      o.seconds = static_cast<double>(*s);
    } else if (a == "--seed") {
      auto s = ParseInt(v);
      if (!s || *s < 0) return std::string("--seed must be a whole number from 0");
      o.seed = static_cast<uint64_t>(*s);
    } else if (a == "--config") {
      o.config = v;
    } else if (a == "--data") {
      o.dataFolder = v;
    } else if (a == "--profile") {
      o.profile = v;
    } else if (a == "--battle") {
      o.battle = v;
    } else {
      // Only --save-to can arrive here, because the list above let nothing else through. A new
      // valued option needs its own branch before this one, or its value would become the save
      // folder.
      o.saveTo = v;
    }
  }
  // These checks need the whole command line, so they wait until the loop is done. Options may
  // come in any order, and a repeated one keeps its last value.
  if (!o.rush || !o.takeReward) return std::string("a boss rush needs --rush and --take-reward");
  if (o.profile.empty() != o.battle.empty())
    return std::string("--profile and --battle go together");
  // Checked before playing, so a mistyped folder does not cost a whole run. The folder is not
  // created here.
  if (!o.saveTo.empty() && !std::filesystem::is_directory(o.saveTo))
    return "--save-to: '" + o.saveTo + "' is not a folder";
  return std::nullopt;
}

std::string Seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", s);
  return buf;
}

}  // namespace

// Setup problems end in Fail before any battle is played. A failed stage is a result and not an
// error, so the run still returns 0; after the battles only a failed record write returns 1.
int RunBossRushBattle(const std::vector<std::string>& args) {
  RushOptions o;
  if (auto error = Parse(args, o)) return Fail(*error);
  std::string error;
  auto config = BattleConfig::LoadFile(o.config, &error);
  if (!config) return Fail(error);
  GameDataBase data;
  if (!data.LoadDataFolder(o.dataFolder, &error)) return Fail("game data: " + error);
  // This replaces the shared record instances, so the references below are taken only afterwards;
  // earlier ones would not refer to the installed records.
  if (!InstallBattleRecords(o.profile, o.battle, error)) return Fail(error);
  UserInfoDataBase& info = UserInfoDataBase::Inst();
  UserBattleDataBase& progress = UserBattleDataBase::Inst();
  info.autoAttack = true;
  info.AddShowedTutoralNum(3);
  info.AddShowedTutoralNum(4);
  progress.bRushFastSpeed = o.fastAttack;
  progress.bRushAutoPotion = o.autoPotion;
  const BossRushType type = *o.rush;
  // The refresh comes before the key check here and again before each further rush, so the check
  // judges up-to-date keys.
  rules::RefreshBossRushKeys(progress);
  if (const rules::Outcome can = rules::CanStartBossRush(progress, type); !can)
    return Fail(std::string(EnumName(type)) + " rush: no key left (" + std::string(can.notice) +
                ")");

  LevelOnlyStatSource levelStats(config->levelOnlyStats);
  GameDataStatSource fullStats(data);
  BattleServices services;
  // The two sources are different types, so one side is cast to the common interface for the
  // conditional to compile. The services hold a plain pointer, which is why both sources are
  // locals that outlive the battle.
  services.stats = o.levelStats ? static_cast<IStatSource*>(&levelStats) : &fullStats;
  BattleScene battle(*config, services, o.seed);
  battle.GetScene().SetDrawn(false);
  NoSave saver;
  battle.View().saver = &saver;
  BattleBossRushSystem& rush = battle.BossRush();
  const MoneyType money = rules::BossRushMoneyType(type);
  // Set once, before the first load, and used for every rush. Failing stage 3 still shows a
  // reward, since stages 1 and 2 were cleared; failing stage 1 shows "-".
  rush.onStageEnd = [&](const BossRushStageReport& r) {
    std::cout << (r.cleared ? "cleared " : "failed  ") << EnumName(r.bossRushType) << " stage "
              << r.stageIdx << "  " << EnumName(r.areaType) << "  time "
              << Seconds(static_cast<double>(r.timeUsed)) << "s  level " << r.heroLevel
              << "  reward if taken "
              << (r.stageIdx > 1 || r.cleared
                      ? EnumName(money) + "=" + r.rewardIfTaken.ToDisplayText()
                      : std::string("-"))
              << "\n";
  };

  // Adding 0.5 makes the cast round to the nearest step. With a fixed step of 0.02 s, 1200 s
  // becomes 60000 steps.
  const auto steps =
      static_cast<int64_t>(o.seconds / static_cast<double>(config->fixedDeltaTime) + 0.5);
  // Money and keys are noted after the first key refresh and before any rush, so the summary
  // compares against the state the run started from.
  const Farcount::BigDouble moneyBefore = info.GetMoney(money);
  const int32_t keysBefore = progress.bossRushStageData(type).keyCount;
  // The step count is not reset between rushes: --seconds limits the whole run, and a repeated
  // rush gets only what is left.
  int64_t ran = 0, rushes = 0;
  const auto wallStart = std::chrono::steady_clock::now();
  const auto modeType =
      type == BossRushType::Money3 ? BattleModeType::Boss : BattleModeType::Normal;
  while (true) {
    battle.View().OnLoadBattleSystem(BattleSystemType::BossRush, modeType, AreaType::Forest,
                                     StageLevelType::Level1, 1);
    ++rushes;
    // Stops at the end of the battle or of the step budget. If the battle ends on the very last
    // step, battlePlaying is already false and the rush counts as "over", not "given up".
    for (; ran < steps && battle.View().battlePlaying; ++ran) battle.Step();
    const bool outOfTime = battle.View().battlePlaying;
    if (outOfTime) battle.View().ButtonGiveup();
    // Read before the popup is answered and the battle left. Stages count from 1, so a rush
    // standing at stage 5 reports 4 cleared.
    const int64_t best = rush.stageIdx - 1;
    // Remembers whether rewards were there already, so that only those that appear through the
    // answer below are reported as taken.
    const bool before = !battle.View().rewards.empty();
    rush.ButtonBossRussEndActionSelect(*o.takeReward);
    // Copied before going home, so the report does not depend on what the view holds later.
    const rules::Rewards paid = battle.View().rewards;
    std::cout << "rush " << rushes << " ended: " << (outOfTime ? "given up" : "over")
              << ", stages cleared " << best << ", "
              << (!before && !paid.empty() ? "took " + EnumName(money) + "=" +
                                                 paid.at(money).ToDisplayText() + " for one key"
                                           : std::string("nothing paid, no key spent"))
              << "\n";
    battle.View().OnGoHome();
    // Time is checked before keys. When rewards are declined no key is spent, so it is normally
    // the time that ends a repeated run.
    if (!o.repeat || ran >= steps) break;
    rules::RefreshBossRushKeys(progress);
    if (!rules::CanStartBossRush(progress, type)) break;
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  // Game time comes from the steps actually run, so an early end reports less than --seconds. The
  // speed falls back to 0 when no wall time was measured, which avoids a division by zero.
  const double game = static_cast<double>(ran) * static_cast<double>(config->fixedDeltaTime);
  char speed[64];
  std::snprintf(speed, sizeof speed, "%.0f", wall > 0 ? game / wall : 0.0);
  // The best stage is read from the progress record, so it may stem from a loaded file and not
  // from this run.
  std::cout << "summary: rushes " << rushes << ", stages cleared " << rush.clearedStages
            << ", failed " << rush.failedStages << ", best " << EnumName(type) << " stage "
            << progress.bossRushStageData(type).clearStageNum << ", keys " << keysBefore << " -> "
            << progress.bossRushStageData(type).keyCount << ", " << EnumName(money) << " +"
            << (info.GetMoney(money) - moneyBefore).ToDisplayText() << ", hero level " << info.level
            << ", game seconds " << game << ", game seconds per wall second " << speed << "\n";
  if (!o.saveTo.empty()) {
    // The profile is written first; if the progress record then fails, the new profile file stays
    // in the folder.
    if (!WriteRecord(o.saveTo, info, error) || !WriteRecord(o.saveTo, progress, error)) {
      std::cerr << "brambleway-tool: " << error << "\n";
      return 1;
    }
    std::cout << "records written to " << o.saveTo << "\n";
  }
  return 0;
}

}  // namespace bw::tool
