// brambleway-tool battle: plays adventure stages on a headless battle scene as fast as the
// machine allows and prints what every stage gave.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>

#include "BossRushRun.h"
#include "RecordFiles.h"
#include "ToolCommand.h"
#include "battle/BattleAdventureSystem.h"
#include "battle/BattleConfig.h"
#include "battle/BattleDevildomInvasionSystem.h"
#include "battle/BattlePortalSystem.h"
#include "battle/BattleScene.h"
#include "battle/BattleView.h"
#include "battle/GameDataStatSource.h"
#include "battle/LevelOnlyStatSource.h"
#include "battle/PlayerBehavior.h"
#include "core/EnumTraits.h"
#include "core/nrbf/NrbfSave.h"
#include "data/GameDataBase.h"
#include "data/StageFormulas.h"
#include "engine/AssetRoot.h"
#include "engine/ReadLimited.h"
#include "save/RecordCodecs.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

namespace bw::tool {
namespace {

// Plays a battle on a scene without a window and prints what it gave. RunBattle hands BossRush
// runs on at once; otherwise it gathers the arguments into Options, checks them against the chosen
// system, loads the configuration, game data and records, and only then builds the scene.
// Callbacks set before the battle is loaded print each result and add its rewards to one shared
// map, while a loop advances the scene by one fixed step at a time. The record singletons carry
// the settings into the battle and its progress out, to the summary and the optional save.
constexpr const char* Battle_Usage =
    "usage: brambleway-tool battle [--system Adventure|DevildomInvasion|Portal]\n"
    "         --mode Normal|Boss\n"
    "         [--area AREA --level 1|2|3] --stage N [--repeat]\n"
    "         [--auto-retry] [--area-limit] [--level-limit] [--limit-stage] [--fast-attack]\n"
    "         [--auto-potion]\n"
    "         [--seconds N] [--seed N] [--profile FILE --battle FILE] [--save-to DIR]\n"
    "         [--config FILE] [--data DIR] [--level-stats]\n"
    "\n"
    "Plays N seconds of game time (default 300) of an adventure battle with automatic attack on,\n"
    "on a scene without a window, as fast as the machine allows. Prints one line per stage\n"
    "(cleared or failed, the position, the game time used, the hero level, the stage's rewards)\n"
    "and a summary. AREA is Forest, Mine, Desert, Ruins, Swamp or Snow. The stage options are\n"
    "the automatic-run options of the stage-selection screen.\n"
    "\n"
    "--profile and --battle read the two records from files of their stored Base64 text;\n"
    "without them the battle starts from new records. --save-to DIR writes the records after\n"
    "the battle as DIR/UserInfoDataBase.b64 and DIR/UserBattleDataBase.b64. --config names the\n"
    "battle scene values, --data the game data folder; --level-stats uses stats from the hero\n"
    "level alone instead of the full stat sheet.\n"
    "\n"
    "--system DevildomInvasion plays invasion stages of three waves instead (no --area or\n"
    "--level; in Boss mode --stage is the boss, 1 to 3; --fast-attack and --auto-potion are the\n"
    "invasion's own settings). It prints one line per wave and ends at the first result\n"
    "unless --repeat is given: then a won stage goes on to the next while keys are left\n"
    "(the result screen's next), and otherwise the same stage starts again (keys are not\n"
    "checked for the new start).\n"
    "\n"
    "--system Portal plays portal stages of three waves, each stage on a random area (no --area\n"
    "or --level). It prints one line per wave with the portal level (PLv). --auto-retry and\n"
    "--limit-stage are the portal options: Normal stages chain by themselves, a time-out with\n"
    "auto retry starts again at the first stage, and with the stage limit too every clear\n"
    "repeats it. A Boss stage spends a portal boss key; with --repeat the next boss stage\n"
    "follows while keys are left.\n";

// Saves nothing: the records stay in memory for the summary.
class NoSave : public IRecordSaver {
 public:
  // A save request during the battle only raises the counter. Record files are written after the
  // loop, by WriteRecord, and only with --save-to.
  void SaveUserDataAll() override { ++saves; }
  int saves = 0;
};

// Entries come out in the map's key order, parted by single spaces, and a zero amount is still
// printed. An empty map gives "-", so the text after "rewards" or "money" is not blank.
std::string MoneyText(const std::map<MoneyType, Farcount::BigDouble>& m) {
  std::string out;
  for (const auto& [type, amount] : m) {
    if (!out.empty()) out += " ";
    out += EnumName(type) + "=" + amount.ToDisplayText();
  }
  return out.empty() ? "-" : out;
}

// The optional members keep "not given" apart from a value, which the checks per system need: an
// adventure must have an area, while the portal and the invasion refuse one.
struct Options {
  BattleSystemType system = BattleSystemType::Adventure;
  bool repeat = false;
  std::optional<BattleModeType> mode;
  std::optional<AreaType> area;
  std::optional<int64_t> level, stage;
  bool autoRetry = false, areaLimit = false, levelLimit = false, limitStage = false,
       fastAttack = false, autoPotion = false;
  double seconds = 300.0;
  uint64_t seed = 1;
  std::string config = BattleConfig::DefaultPath();
  std::string profile, battle, saveTo;
  std::string dataFolder = engine::AssetPath("data").string();
  bool levelStats = false;
};

int RunBattle(const std::vector<std::string>& args) {
  // Boss rush runs have their own options, so the pair is looked for anywhere in the list before
  // this parser could refuse one of them, and the whole list is passed on. Writing i + 1 < size()
  // rather than i < size() - 1 matters for an empty list, where the subtraction would wrap round.
  for (size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "--system" && args[i + 1] == "BossRush") return RunBossRushBattle(args);
  }
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as the option's value and moves i onto it, so the loop's own ++i
    // steps past it: with "--seed 7" at 0 and 1, the next option is read at 2. The reference a
    // still names the option afterwards. A following option is taken as the value too, so "--mode
    // --area" fails as a bad mode.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      std::cout << Battle_Usage << Boss_Rush_Usage;
      return 0;
    } else if (a == "--auto-retry") {
      o.autoRetry = true;
    } else if (a == "--area-limit") {
      o.areaLimit = true;
    } else if (a == "--level-limit") {
      o.levelLimit = true;
    } else if (a == "--limit-stage") {
      o.limitStage = true;
    } else if (a == "--fast-attack") {
      o.fastAttack = true;
    } else if (a == "--auto-potion") {
      o.autoPotion = true;
    } else if (a == "--level-stats") {
      o.levelStats = true;
    } else if (a == "--repeat") {
      o.repeat = true;
    } else if (a == "--mode" || a == "--area" || a == "--level" || a == "--stage" ||
               a == "--seconds" || a == "--seed" || a == "--config" || a == "--data" ||
               a == "--profile" || a == "--battle" || a == "--save-to" || a == "--system") {
      if (!value(v)) return Fail(a + " needs a value");
      if (a == "--system") {
        auto system = TryParseEnum<BattleSystemType>(v);
        // Parsing alone is not enough: a value of the enumeration that this function cannot play
        // must be refused as well.
        if (!system ||
            (*system != BattleSystemType::Adventure &&
             *system != BattleSystemType::DevildomInvasion && *system != BattleSystemType::Portal))
          return Fail("--system must be Adventure, DevildomInvasion, Portal or BossRush, not '" +
                      v + "'");
        o.system = *system;
      } else if (a == "--mode") {
        o.mode = TryParseEnum<BattleModeType>(v);
        if (!o.mode) return Fail("--mode must be Normal or Boss, not '" + v + "'");
      } else if (a == "--area") {
        o.area = TryParseEnum<AreaType>(v);
        if (!o.area)
          return Fail("--area must be Forest, Mine, Desert, Ruins, Swamp or Snow, not '" + v + "'");
      } else if (a == "--level") {
        o.level = ParseInt(v);
        if (!o.level || *o.level < 1 || *o.level > 3)
          return Fail("--level must be 1, 2 or 3, not '" + v + "'");
      } else if (a == "--stage") {
        o.stage = ParseInt(v);
        if (!o.stage || *o.stage < 1)
          return Fail("--stage must be a whole number from 1, not '" + v + "'");
      } else if (a == "--seconds") {
        auto s = ParseInt(v);
        // The upper bound also limits the number of steps worked out from the seconds below.
        if (!s || *s < 1 || *s > 10'000'000)
          return Fail("--seconds must be a whole number from 1 to 10000000");
        o.seconds = static_cast<double>(*s);
      } else if (a == "--seed") {
        auto s = ParseInt(v);
        // A negative number has to stop here, because the cast to uint64_t would turn -1 into the
        // largest 64-bit value.
        if (!s || *s < 0) return Fail("--seed must be a whole number from 0");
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
        // Only --save-to is left of the names in the outer condition. A new option added to that
        // condition needs its own branch above, or its value would end up here.
        o.saveTo = v;
      }
    } else {
      return Fail("unknown battle option '" + a + "' (see 'battle --help')");
    }
  }
  const bool invasion = o.system == BattleSystemType::DevildomInvasion;
  const bool portal = o.system == BattleSystemType::Portal;
  if (o.limitStage && !portal) return Fail("--limit-stage belongs to the portal");
  if (portal) {
    if (o.area || o.level) return Fail("--area and --level belong to the adventure");
    if (!o.mode || !o.stage) return Fail("battle --system Portal needs --mode and --stage");
    // Because of this check, a portal run with --repeat is known to be in Boss mode when the loop
    // below restarts it.
    if (o.repeat && *o.mode == BattleModeType::Normal)
      return Fail("--repeat belongs to portal Boss stages (Normal stages chain by themselves)");
  } else if (invasion) {
    if (o.area || o.level) return Fail("--area and --level belong to the adventure");
    if (!o.mode || !o.stage)
      return Fail("battle --system DevildomInvasion needs --mode and --stage");
    if (*o.mode == BattleModeType::Boss &&
        *o.stage > StageFormulas::GetDevildomInvasionLastBossStageNum())
      return Fail("--stage must be at most " +
                  std::to_string(StageFormulas::GetDevildomInvasionLastBossStageNum()) +
                  " for an invasion boss");
  } else {
    // The loop below treats a repeated run that is not a portal run as an invasion, so an
    // adventure with --repeat must not get past this point.
    if (o.repeat) return Fail("--repeat belongs to the invasion");
    if (!o.mode || !o.area || !o.level || !o.stage)
      return Fail("battle needs --mode, --area, --level and --stage");
    const int64_t last = *o.mode == BattleModeType::Boss ? StageFormulas::GetLastBossStageNum()
                                                         : StageFormulas::GetLastNormalStageNum();
    if (*o.stage > last)
      return Fail("--stage must be at most " + std::to_string(last) + " in this mode");
  }
  // Passes when both names are given or both are missing, so a battle does not mix one loaded
  // record with one new record.
  if (o.profile.empty() != o.battle.empty()) return Fail("--profile and --battle go together");
  std::string error;
  auto config = BattleConfig::LoadFile(o.config, &error);
  if (!config) return Fail(error);
  GameDataBase data;
  if (!data.LoadDataFolder(o.dataFolder, &error)) return Fail("game data: " + error);
  if (!InstallBattleRecords(o.profile, o.battle, error)) return Fail(error);
  // Checked before the battle, so that a mistyped folder is reported at once and not after a long
  // run whose records would then have nowhere to go.
  if (!o.saveTo.empty() && !std::filesystem::is_directory(o.saveTo)) {
    return Fail("--save-to: '" + o.saveTo + "' is not a folder");
  }
  UserInfoDataBase& info = UserInfoDataBase::Inst();
  // These settings are set after InstallBattleRecords, so the command line decides them and not
  // the loaded profile. An option left out switches its setting off, even if the profile had it
  // on.
  info.autoAttack = true;
  info.autoRetry = o.autoRetry;
  info.autoAreaLimit = o.areaLimit;
  info.autoLevelLimit = o.levelLimit;
  info.autoAttackFast = o.fastAttack;
  info.autoManaPotion = o.autoPotion;
  // The invasion has its own pair of settings. Both pairs get the same options, so no branch on
  // the system is needed here.
  info.autoAttackFastDevildom = o.fastAttack;
  info.autoManaPotionDevildom = o.autoPotion;
  if (portal) {
    UserBattleDataBase& progress = UserBattleDataBase::Inst();
    progress.pAutoRetry = o.autoRetry;
    // The stage limit counts only together with auto retry: --limit-stage alone leaves this false.
    progress.pLimitStage = o.autoRetry && o.limitStage;
    progress.pFastSpeed = o.fastAttack;
    progress.pAutoPotion = o.autoPotion;
  }
  info.showDamageText = true;
  info.AddShowedTutoralNum(3);
  info.AddShowedTutoralNum(4);

  LevelOnlyStatSource levelStats(config->levelOnlyStats);
  GameDataStatSource fullStats(data);
  BattleServices services;
  // Both sources are built whichever one is used. The cast gives the two branches of the
  // conditional one common pointer type. The sources are declared before the scene and so are
  // destroyed after it, which keeps this pointer valid for the scene's whole life; keep that
  // order.
  services.stats = o.levelStats ? static_cast<IStatSource*>(&levelStats) : &fullStats;
  BattleScene battle(*config, services, o.seed);
  battle.GetScene().SetDrawn(false);  // no window: skip work that only feeds the picture
  NoSave saver;
  battle.View().saver = &saver;

  std::map<MoneyType, Farcount::BigDouble> earned;
  // Set before OnLoadBattleSystem, so the first stage is reported as well. The callback holds
  // references to locals of this function and may run only while the function does. The level is
  // printed as its number, the same number --level takes.
  battle.Adventure().onStageEnd = [&](const StageReport& r) {
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", static_cast<double>(r.timeUsed));
    std::cout << (r.cleared ? "cleared " : "failed  ") << EnumName(r.battleModeType) << " "
              << EnumName(r.position.areaType) << " " << static_cast<int>(r.position.stageLevelType)
              << "-" << r.position.stageIdx << "  time " << time << "s  level " << r.heroLevel
              << "  rewards " << MoneyText(r.rewards) << "\n";
    // Rewards are added whether the stage was cleared or failed, so the summary's money is the sum
    // of the rewards on the printed lines.
    for (const auto& [type, amount] : r.rewards) earned[type] += amount;
  };
  // The achievement counts over the whole profile, so its value at the start is kept and taken off
  // at the end: 1000 before and 1250 after print as 250 kills.
  const Farcount::BigDouble killsBefore =
      info.GetAchievementData(AchievementType::KillMonsterCount).point;
  BattleDevildomInvasionSystem& waves = battle.Invasion();
  // Called per wave and not per stage, so one stage can print several lines, each with the wave's
  // number and the highest wave number.
  waves.onWaveEnd = [&](const WaveReport& r) {
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", static_cast<double>(r.timeUsed));
    std::cout << (r.cleared ? "cleared " : "failed  ") << EnumName(r.battleModeType) << " stage "
              << r.stageIdx << " wave " << r.wave << "/" << BattleModeSystem::Max_Wave_Num
              << "  time " << time << "s  level " << r.heroLevel << "  rewards "
              << MoneyText(r.rewards) << "\n";
    for (const auto& [type, amount] : r.rewards) earned[type] += amount;
  };
  BattlePortalSystem& rift = battle.Portal();
  // The area and the portal level are not taken from the report but read at the moment of the
  // call, so they show the state the portal has when it reports the wave.
  rift.onWaveEnd = [&](const WaveReport& r) {
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", static_cast<double>(r.timeUsed));
    std::cout << (r.cleared ? "cleared " : "failed  ") << EnumName(r.battleModeType) << " stage "
              << r.stageIdx << " wave " << r.wave << "/" << BattleModeSystem::Max_Wave_Num
              << " area " << EnumName(rift.areaType) << "  time " << time << "s  PLv "
              << UserBattleDataBase::Inst().plevel << "  rewards " << MoneyText(r.rewards) << "\n";
    for (const auto& [type, amount] : r.rewards) earned[type] += amount;
  };
  // Started before the battle is loaded, so loading counts towards the wall time. A steady clock
  // keeps a change of the system time out of the measured speed.
  const auto wallStart = std::chrono::steady_clock::now();
  if (portal) {
    UserBattleDataBase& progress = UserBattleDataBase::Inst();
    if (*o.mode == BattleModeType::Normal) {
      // The stage goes into the record of the chosen mode as well as into the load call below;
      // both must name the same stage.
      progress.portalNormalStageData().selectStageNum = *o.stage;
    } else {
      progress.portalBossStageData().selectStageNum = *o.stage;
    }
    // Forest and Level1 only fill the parameters, since --area and --level were refused for this
    // system.
    battle.View().OnLoadBattleSystem(BattleSystemType::Portal, *o.mode, AreaType::Forest,
                                     StageLevelType::Level1, *o.stage);
  } else if (invasion) {
    // Only Normal mode has its selection stored in the record here; a boss is named by the load
    // call alone.
    if (*o.mode == BattleModeType::Normal)
      UserBattleDataBase::Inst().devildomInvasionStageData().selectStageNum = *o.stage;
    battle.View().OnLoadBattleSystem(BattleSystemType::DevildomInvasion, *o.mode, AreaType::Forest,
                                     StageLevelType::Level1, *o.stage);
  } else {
    // The cast relies on the parser having let through only levels 1 to 3.
    battle.View().OnLoadBattleSystem(BattleSystemType::Adventure, *o.mode, *o.area,
                                     static_cast<StageLevelType>(*o.level), *o.stage);
  }
  // Adding 0.5 before the cast rounds to the nearest step, so a quotient such as 14999.9998 gives
  // 15000 and not 14999. With a step of 0.02, for example, 300 seconds make 15000 steps.
  const auto steps =
      static_cast<int64_t>(o.seconds / static_cast<double>(config->fixedDeltaTime) + 0.5);
  int64_t ran = 0;
  // Every pass that does not break runs exactly one Step, on the portal's continue path too. That
  // is what lets ran stand for the game time played.
  for (; ran < steps; ++ran) {
    if (!battle.View().battlePlaying) {
      if (!o.repeat) break;
      if (portal) {
        // The result screen's next after a won boss stage while a key is left.
        if (battle.View().endReason != BattleEndReason::Won ||
            UserBattleDataBase::Inst().portalBossStageData().keyCount <= 0)
          break;
        // The portal takes its own step and skips the rest of the pass, because the code below
        // would load an invasion.
        rift.OnLoadNextStage();
        battle.Step();
        continue;
      }
      // The player's next step on the result screen: next after a won stage with a key left
      // (Normal mode), else the same stage from the entry screen.
      const bool won = battle.View().endReason == BattleEndReason::Won;
      const int32_t keys = UserBattleDataBase::Inst().devildomInvasionStageData().keyCount;
      // A win on stage 7 with a key left goes on to the next stage. A loss, a win without keys or
      // any result in Boss mode plays stage 7 again.
      if (won && *o.mode == BattleModeType::Normal && keys > 0) {
        waves.OnLoadNextStage();
      } else {
        // The stage comes from the running system and not from the options, since earlier wins may
        // have moved on: a run started at 5 that loses at 7 restarts at 7.
        if (*o.mode == BattleModeType::Normal)
          UserBattleDataBase::Inst().devildomInvasionStageData().selectStageNum = waves.stageIdx;
        battle.View().OnLoadBattleSystem(BattleSystemType::DevildomInvasion, *o.mode,
                                         AreaType::Forest, StageLevelType::Level1, waves.stageIdx);
      }
    }
    battle.Step();
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  // Counted from the steps that ran and not from --seconds, so a battle that ended early shows its
  // shorter time.
  const double game = static_cast<double>(ran) * static_cast<double>(config->fixedDeltaTime);

  const Farcount::BigDouble kills =
      info.GetAchievementData(AchievementType::KillMonsterCount).point - killsBefore;
  char speed[64];
  // A measured time of zero prints a speed of 0 instead of dividing by it.
  std::snprintf(speed, sizeof speed, "%.0f", wall > 0 ? game / wall : 0.0);
  // Each system keeps its own counters, so they must be read from the one that was played.
  const int64_t cleared = portal     ? rift.clearedStages
                          : invasion ? waves.clearedStages
                                     : battle.Adventure().clearedStages;
  const int64_t failed = portal     ? rift.failedStages
                         : invasion ? waves.failedStages
                                    : battle.Adventure().failedStages;
  std::cout << "summary: stages cleared " << cleared << ", failed " << failed;
  if (portal) {
    const UserBattleDataBase& progress = UserBattleDataBase::Inst();
    std::cout << ", waves cleared " << rift.clearedWaves << ", restarts " << rift.restartedStages
              << ", best normal stage "
              << UserBattleDataBase::Inst().portalNormalStageData().clearStageNum
              << ", best boss stage "
              << UserBattleDataBase::Inst().portalBossStageData().clearStageNum << ", PLv "
              << progress.plevel;
  }
  if (invasion) {
    std::cout << ", waves cleared " << waves.clearedWaves << ", best stage "
              << UserBattleDataBase::Inst().devildomInvasionStageData().clearStageNum;
  }
  std::cout << ", kills " << kills.ToDisplayText() << ", hero level " << info.level << ", money "
            << MoneyText(earned) << ", game seconds " << game << ", game seconds per wall second "
            << speed << (battle.View().battlePlaying ? "" : ", battle ended") << "\n";
  if (!o.saveTo.empty()) {
    // The user record is written first, so if the second write fails, the first file is already
    // there. The status is 1 and not Exit_Bad_Input, since that one promises an empty standard
    // output and the battle's lines are already printed.
    if (!WriteRecord(o.saveTo, UserInfoDataBase::Inst(), error) ||
        !WriteRecord(o.saveTo, UserBattleDataBase::Inst(), error)) {
      std::cerr << "brambleway-tool: " << error << "\n";
      return 1;
    }
    std::cout << "records written to " << o.saveTo << "\n";
  }
  return 0;
}

// The constant exists for its initializer, which adds the subcommand during static initialisation;
// RegisterCommand must therefore work that early.
const bool registered = RegisterCommand(
    {"battle", "play adventure, invasion or portal stages headless and print what each stage gave",
     RunBattle});

}  // namespace
}  // namespace bw::tool
