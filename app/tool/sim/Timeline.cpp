/*
 * Writes the simulated rows as CSV text and finds the stretches without progress. Header and rows
 * both walk TrackedCurrencies, which keeps the currency columns aligned. FindWalls cuts the rows,
 * expected in rising minute order, into runs with equal Reached values, and tallies the purchases
 * of the runs that last long enough.
 */
#include "Timeline.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <tuple>

#include "core/EnumTraits.h"

namespace bw::sim {

const std::vector<MoneyType>& TrackedCurrencies() {
  static const std::vector<MoneyType> list = {MoneyType::Money1, MoneyType::Money2,
                                              MoneyType::Money3, MoneyType::Money4};
  return list;
}

std::string TimelineCsv(const std::vector<TimelineRow>& rows) {
  std::ostringstream out;
  out << "minute,normal_stage,boss_stage,invasion_stage,invasion_bosses,rush_money2,rush_money3,"
         "portal_stage,portal_boss,hero_level,plv,power_exp";
  for (MoneyType t : TrackedCurrencies()) out << ",log10_" << EnumName(t);
  out << ",purchases\n";
  char buf[32];
  for (const TimelineRow& r : rows) {
    out << r.minute << ',' << r.normalStage << ',' << r.bossStage << ',' << r.invasionStage << ','
        << r.invasionBosses << ',' << r.rushMoney2 << ',' << r.rushMoney3 << ',' << r.portalStage
        << ',' << r.portalBoss << ',' << r.heroLevel << ',' << r.portalLevel;
    std::snprintf(buf, sizeof buf, ",%.4f", r.powerExponent);
    out << buf;
    for (size_t i = 0; i < TrackedCurrencies().size(); ++i) {
      // A missing entry is written as -1.0000, so the number of columns stays the same.
      std::snprintf(buf, sizeof buf, ",%.4f",
                    i < r.currencyLog10.size() ? r.currencyLog10[i] : -1.0);
      out << buf;
    }
    out << ',' << r.purchases << '\n';
  }
  return out.str();
}

namespace {

// Adds the words of a purchases cell ("stat1 magic2x3") to `into`.
void CountPurchases(const std::string& cell, std::map<std::string, int>& into) {
  std::istringstream words(cell);
  std::string w;
  while (words >> w) {
    const size_t x = w.rfind('x');
    int n = 1;
    // Only digits after the last "x" count as a quantity: "magic2x3" adds 3 to "magic2", while
    // "stat1" adds 1 under its full name.
    if (x != std::string::npos && x + 1 < w.size() &&
        w.find_first_not_of("0123456789", x + 1) == std::string::npos) {
      n = std::stoi(w.substr(x + 1));
      w = w.substr(0, x);
    }
    into[w] += n;
  }
}

// What counts as moving on: a new stage in any mode (boss clears of the invasion, which repeat,
// and the portal level, which grows with every kill, do not).
auto Reached(const TimelineRow& r) {
  // The tuple holds references into the row, so the row must outlive it.
  return std::tie(r.normalStage, r.bossStage, r.invasionStage, r.rushMoney2, r.rushMoney3,
                  r.portalStage, r.portalBoss);
}

}  // namespace

std::vector<Wall> FindWalls(const std::vector<TimelineRow>& rows, int64_t thresholdMinutes) {
  std::vector<Wall> walls;
  size_t i = 0;
  while (i < rows.size()) {
    size_t j = i + 1;
    while (j < rows.size() && Reached(rows[j]) == Reached(rows[i])) ++j;
    const bool broken = j < rows.size();
    // A run lasts until the row that ends it: unchanged rows from minute 10 to 14 and a new stage
    // at 15 make 5 minutes. The final run can only be measured to the last row.
    const int64_t end = broken ? rows[j].minute : rows.back().minute;
    if (end - rows[i].minute >= thresholdMinutes) {
      Wall w{rows[i].minute, end, rows[i].normalStage, broken, {}};
      // Row j is left out, so purchases in the minute that broke the wall are not counted.
      for (size_t k = i; k < j; ++k) CountPurchases(rows[k].purchases, w.bought);
      walls.push_back(std::move(w));
    }
    i = j;
  }
  // Walls were added in time order, and a stable sort keeps that order among equal lengths.
  std::stable_sort(walls.begin(), walls.end(),
                   [](const Wall& a, const Wall& b) { return a.Minutes() > b.Minutes(); });
  return walls;
}

}  // namespace bw::sim
