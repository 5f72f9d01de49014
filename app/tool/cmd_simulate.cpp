// brambleway-tool simulate: a whole career of battles and purchases, played headless, written as
// a minute-by-minute timeline with charts and summarised on standard output.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "Career.h"
#include "Plots.h"
#include "RecordFiles.h"
#include "Strategy.h"
#include "Timeline.h"
#include "ToolCommand.h"
#include "core/EnumTraits.h"
#include "core/ServerTime.h"
#include "data/GameDataBase.h"
#include "engine/AssetRoot.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"

namespace bw::tool {
namespace {

// The defaults named in this text (greedy, 30 minutes, the current folder) are set separately as
// initial values in RunSimulate; change both together.
constexpr const char* Simulate_Usage =
    "usage: brambleway-tool simulate --hours H [--strategy greedy|cheapest|stats-first]\n"
    "         [--seed N] [--profile FILE --battle FILE] [--out DIR] [--wall-minutes M]\n"
    "\n"
    "Plays H hours of game time as a player would: the adventure chain with automatic retry,\n"
    "boss stages whenever a key is there, and as they open the invasion (stages while keys\n"
    "last, each boss every half hour), the boss rushes and the portal (boss stages behind\n"
    "keys, normal stages once the adventure is done); keys regenerate on the game clock. Once\n"
    "a game minute at most, between stages, money goes on stats, magic, weapons, companions,\n"
    "servants, equipment and portal resource upgrades by the strategy (default greedy).\n"
    "Writes DIR/timeline.csv (one row per game minute)\n"
    "and the charts progress.png, power.png, currencies.png and walls.png (default DIR: the\n"
    "current folder), then prints a summary. Walls are stalls of at least M minutes (default\n"
    "30) without a new stage in any mode. Ctrl-C stops and writes what was simulated so far.\n";

// Written by the signal handler and polled by Career::Run between steps. RunSimulate reads it
// again afterwards to choose the message and the exit status.
std::atomic<bool> interrupted{false};
// Does nothing but set the flag, because a signal handler may not safely allocate, lock or print;
// the files are written after Run has returned.
extern "C" void OnSigint(int) { interrupted.store(true); }

// The minutes are padded to two digits: 135 gives "2h15" and 65 gives "1h05".
std::string Clock(int64_t minutes) {
  char b[32];
  std::snprintf(b, sizeof b, "%lldh%02lld", static_cast<long long>(minutes / 60),
                static_cast<long long>(minutes % 60));
  return b;
}

void PrintSummary(const sim::Career& career, const std::vector<sim::Wall>& walls,
                  const std::string& strategy, double cpu) {
  const auto& t = career.Totals();
  // Needs at least one row. Run records one before its first step, so this holds even for a run
  // that is interrupted at once.
  const auto& last = career.Rows().back();
  // The power is shown as a bare exponent with its fraction cut off, so 12.9 prints as 1e12.
  std::cout << "strategy " << strategy << ": " << Clock(last.minute) << " of game time, stages "
            << last.normalStage << "/900, bosses " << last.bossStage << "/54, hero level "
            << last.heroLevel << ", TotalMagicPower 1e" << static_cast<int>(last.powerExponent)
            << ", stages cleared " << t.stagesCleared << ", failed " << t.stagesFailed
            << ", purchases " << t.purchases << "\n";
  std::cout << "battles started:";
  for (const auto& [system, n] : t.battles) std::cout << " " << EnumName(system) << " " << n;
  std::cout << "; key spends on instant clears " << t.subjugations << "\n";
  std::cout << "best stages: invasion " << last.invasionStage << " (boss clears "
            << last.invasionBosses << "), boss rush Money2 " << last.rushMoney2 << " Money3 "
            << last.rushMoney3 << ", portal " << last.portalStage << " (boss " << last.portalBoss
            << "), PLv " << last.portalLevel << "\n";
  std::cout << "areas cleared (game time):";
  if (t.clearedAtMinute.empty()) std::cout << " none";
  // The map is ordered by area name, so the entries are turned round to put the minute first and
  // sorted by time; areas cleared in the same minute then follow by name.
  std::vector<std::pair<int64_t, std::string>> byTime;
  for (const auto& [name, m] : t.clearedAtMinute) byTime.push_back({m, name});
  std::sort(byTime.begin(), byTime.end());
  for (const auto& [m, name] : byTime) std::cout << " " << name << "@" << Clock(m);
  std::cout << "\nlongest walls:";
  if (walls.empty()) std::cout << " none";
  std::cout << "\n";
  // Prints no more than five walls, in the order FindWalls returned them; there is no sorting
  // here.
  for (size_t i = 0; i < walls.size() && i < 5; ++i) {
    const sim::Wall& w = walls[i];
    std::cout << "  " << w.Minutes() << " min at stage " << w.stage << " from "
              << Clock(w.startMinute)
              << (w.broken ? ", broken after buying" : ", not broken by the end, bought");
    // Counts the names already printed, so a wall with a long shopping list shows its first eight
    // kinds only.
    int shown = 0;
    for (const auto& [name, n] : w.bought)
      if (shown++ < 8) std::cout << " " << name << "x" << n;
    if (w.bought.empty()) std::cout << " nothing";
    std::cout << "\n";
  }
  // Currencies do not add up across kinds: each one's spending is split by upgrade family.
  std::cout << "money spent:";
  if (t.spent.empty()) std::cout << " nothing";
  for (const auto& [currency, per] : t.spent) {
    // Amounts are added as BigDouble, and only the ratio is brought down to a double, so huge sums
    // do not overflow.
    Farcount::BigDouble total(0.0, 0);
    for (const auto& [name, amount] : per) total += amount;
    std::vector<std::pair<double, std::string>> shares;
    // Each share is a fraction of this currency's total: 30 out of 120 gives 0.25, printed as
    // 25.0%. A total of zero gives 0.0 instead of a division by zero.
    for (const auto& [name, amount] : per)
      shares.push_back(
          {total > Farcount::BigDouble(0.0, 0) ? (amount / total).ToDouble() : 0.0, name});
    // Sorting through reverse iterators puts the largest share first.
    std::sort(shares.rbegin(), shares.rend());
    std::cout << "\n  " << EnumName(currency) << " " << total.ToDisplayText() << ":";
    for (const auto& [share, name] : shares) {
      char pct[48];
      std::snprintf(pct, sizeof pct, " %s %.1f%%", name.c_str(), share * 100.0);
      std::cout << pct;
    }
  }
  char speed[64];
  // A CPU time of zero, possible with a coarse clock, prints 0 instead of dividing. 36000 game
  // seconds in 12 CPU seconds print as 3000.
  std::snprintf(speed, sizeof speed, "%.0f", cpu > 0 ? career.GameSeconds() / cpu : 0.0);
  char overhead[128];
  std::snprintf(
      overhead, sizeof overhead, "%.1f CPU s, of which %.2f s (%.1f%%) outside the battle steps",
      cpu, career.OverheadCpuSeconds(), cpu > 0 ? 100.0 * career.OverheadCpuSeconds() / cpu : 0.0);
  std::cout << "\nspeed: " << speed << " game seconds per CPU second (" << overhead << ")\n";
}

int RunSimulate(const std::vector<std::string>& args) {
  // The negative value marks --hours as not given; it is tested after the loop, since the option
  // may stand anywhere.
  double hours = -1;
  uint64_t seed = 1;
  int64_t wallMinutes = 30;
  std::string strategyName = "greedy", profile, battle, out = ".";
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      std::cout << Simulate_Usage;
      return 0;
    }
    // The name is checked before the value, so an unknown option at the end is called unknown and
    // not said to lack a value.
    if (a != "--hours" && a != "--strategy" && a != "--seed" && a != "--profile" &&
        a != "--battle" && a != "--out" && a != "--wall-minutes")
      return Fail("unknown simulate option '" + a + "' (see 'simulate --help')");
    if (i + 1 >= args.size()) return Fail(a + " needs a value");
    const std::string& v = args[++i];
    if (a == "--hours") {
      auto h = ParseInt(v);
      if (!h || *h < 1 || *h > 24 * 365)
        return Fail("--hours must be a whole number from 1 to 8760");
      hours = static_cast<double>(*h);
    } else if (a == "--seed" || a == "--wall-minutes") {
      auto n = ParseInt(v);
      // A seed may be 0, but a wall has to last at least one minute.
      if (!n || *n < (a == "--seed" ? 0 : 1))
        return Fail(a + " must be a whole number from " + (a == "--seed" ? "0" : "1"));
      if (a == "--seed")
        seed = static_cast<uint64_t>(*n);
      else
        wallMinutes = *n;
    } else if (a == "--strategy") {
      strategyName = v;
    } else if (a == "--profile") {
      profile = v;
    } else if (a == "--battle") {
      battle = v;
    } else {
      // Only --out can get here, because the test at the top of the loop has turned away unknown
      // names. A new option needs its own branch above.
      out = v;
    }
  }
  if (hours < 0) return Fail("simulate needs --hours");
  auto strategy = sim::MakeStrategy(strategyName);
  if (!strategy)
    return Fail("--strategy must be " + sim::StrategyNames() + ", not '" + strategyName + "'");
  // True when exactly one of the two is given; a run starts either from two fresh records or from
  // two loaded ones.
  if (profile.empty() != battle.empty()) return Fail("--profile and --battle go together");
  // Checked before the simulation, so a mistyped folder does not cost a long run whose results
  // cannot be written.
  if (!std::filesystem::is_directory(out)) return Fail("--out: '" + out + "' is not a folder");
  std::string error;
  auto config = BattleConfig::LoadFile(BattleConfig::DefaultPath(), &error);
  if (!config) return Fail(error);
  GameDataBase data;
  if (!data.LoadDataFolder(engine::AssetPath("data").string(), &error))
    return Fail("game data: " + error);
  // A fixed start time, not the machine's clock, keeps the day on which the tool is run out of the
  // game. Career::Run derives the later times from it.
  ServerTime::UtcTime = DateTime::FromUnixSeconds(1'767'225'600);
  // The career and its rules reach the records through these global instances, so they must be in
  // place before the Career is built.
  UserInfoDataBase::inst = std::make_shared<UserInfoDataBase>();
  UserBattleDataBase::inst = std::make_shared<UserBattleDataBase>();
  if (!profile.empty()) {
    // Both records are read into locals first and replace the fresh instances only when both are
    // good.
    auto p = ReadRecord<UserInfoDataBase>(profile, error);
    if (!p) return Fail(error);
    auto b = ReadRecord<UserBattleDataBase>(battle, error);
    if (!b) return Fail(error);
    UserInfoDataBase::inst = std::make_shared<UserInfoDataBase>(std::move(*p));
    UserBattleDataBase::inst = std::make_shared<UserBattleDataBase>(std::move(*b));
  }

  // The career keeps the addresses of `data` and the strategy, so both must outlive it; as locals
  // declared earlier they are destroyed after it.
  sim::Career career(*config, data, *strategy, seed);
  const double seconds = hours * 3600.0;
  // The handler is installed only around Run. Once the default action is back, a second Ctrl-C
  // ends the program even while files are being written.
  std::signal(SIGINT, OnSigint);
  const std::clock_t cpuStart = std::clock();
  const auto wallStart = std::chrono::steady_clock::now();
  auto lastBar = wallStart;
  bool barShown = false;
  // Run calls this once per game minute. The bar stays hidden for the first three real seconds and
  // is then redrawn at most twice a second, so short runs print none.
  career.Run(seconds, &interrupted, [&](double game) {
    const auto now = std::chrono::steady_clock::now();
    if (now - wallStart < std::chrono::seconds(3) || now - lastBar < std::chrono::milliseconds(500))
      return;
    lastBar = now;
    barShown = true;
    // The bar is 40 characters wide: 9000 of 36000 game seconds fill 10 of them and show 25.0%.
    const int filled = static_cast<int>(40.0 * game / seconds);
    std::fprintf(stderr, "\r[%-40s] %5.1f%%  %s",
                 std::string(static_cast<size_t>(filled), '#').c_str(), 100.0 * game / seconds,
                 Clock(static_cast<int64_t>(game / 60)).c_str());
  });
  std::signal(SIGINT, SIG_DFL);
  const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  if (barShown) std::fprintf(stderr, "\n");
  if (interrupted) std::cerr << "brambleway-tool: interrupted; writing what was simulated\n";

  const std::string csvPath = (std::filesystem::path(out) / "timeline.csv").string();
  {
    // Flushing before the test brings out write errors such as a full disk, and the block closes
    // the file before the charts are made.
    std::ofstream csv(csvPath, std::ios::trunc);
    csv << sim::TimelineCsv(career.Rows());
    if (!csv.flush()) return Fail(csvPath + ": cannot be written");
  }
  const std::vector<sim::Wall> walls = sim::FindWalls(career.Rows(), wallMinutes);
  // Returns the paths of the charts written. Fewer than four gives a warning only, as the timeline
  // is already on disk and the summary is still of use.
  const auto plots = sim::WritePlots(out, career.Rows(), walls, wallMinutes, error);
  if (plots.size() < 4) std::cerr << "brambleway-tool: plots: " << error << "\n";
  PrintSummary(career, walls, strategy->Name(), cpu);
  std::cout << "written: " << csvPath;
  for (const std::string& p : plots) std::cout << " " << p;
  std::cout << "\n";
  // 130 is the usual shell status for a program ended by Ctrl-C (128 plus signal number 2), so
  // scripts can tell a partial run from a full one.
  return interrupted ? 130 : 0;
}

const bool registered = RegisterCommand(
    {"simulate", "play a career of battles and purchases headless; timeline, charts, summary",
     RunSimulate});

}  // namespace
}  // namespace bw::tool
