/*
 * Turns the rows of a simulated career into four PNG pages through PLplot. WritePlots pulls one
 * column per curve out of the rows, and its page helper opens a Chart, loads the colours, runs a
 * drawing callback and closes the Chart before checking the file. PLplot holds colour, pen width,
 * viewport and window as global state, so order matters: device options come before plinit, and
 * DrawSeries sets the window before lines or shading go in. Log curves hold exponents on a linear
 * axis whose labels are rewritten as powers of ten, with negative values left as gaps.
 */
#include "Plots.h"

#include <plplot/plplot.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "core/EnumTraits.h"

namespace bw::sim {

namespace {

// One curve. y runs parallel to the x vector handed to DrawSeries and must not be longer, since
// both are read at the same offsets; color is an index into the entries Palette sets.
struct Series {
  std::string name;
  std::vector<PLFLT> y;
  PLINT color;
};

// One chart page: opens a PNG of 1200x720, draws the series against hours with a legend.
class Chart {
 public:
  // The device, file name, geometry and background have to be set before plinit, which starts the
  // device with them.
  Chart(const std::string& path, bool& ok) {
    plsdev("pngcairo");
    plsfnam(path.c_str());
    plsetopt("geometry", "1200x720");
    plscolbg(255, 255, 255);
    plinit();
    plfontld(1);
    plschr(0.0, 1.1);
    ok = true;
  }
  // plend finishes the PNG, so the file is complete only once the Chart has gone out of scope.
  // Copies are barred because each would end the session again.
  ~Chart() { plend(); }
  Chart(const Chart&) = delete;
  Chart& operator=(const Chart&) = delete;
};

void Palette() {
  // 0 background white, 1 black axes, then the series colours.
  plscol0(0, 255, 255, 255);
  plscol0(1, 0, 0, 0);
  plscol0(2, 31, 119, 180);
  plscol0(3, 214, 39, 40);
  plscol0(4, 44, 160, 44);
  plscol0(5, 148, 103, 189);
  // Entries 6 and 7 are used for the wall bands and their left edges, not for curves.
  plscol0(6, 255, 200, 200);
  plscol0(7, 120, 120, 120);
  plscol0(8, 255, 127, 14);
  plscol0(9, 23, 190, 207);
  plscol0(10, 140, 86, 75);
  plscol0(11, 227, 119, 194);
  plscol0(12, 188, 189, 34);
}

void Legend(const std::vector<Series>& series) {
  const PLINT n = static_cast<PLINT>(series.size());
  std::vector<PLINT> opts(series.size(), PL_LEGEND_LINE), colors, styles(series.size(), 1);
  std::vector<PLFLT> widths(series.size(), 2.0);
  std::vector<const char*> texts;
  // The text pointers borrow from the names in `series`, which outlive the pllegend call.
  for (const Series& s : series) colors.push_back(s.color), texts.push_back(s.name.c_str());
  PLFLT w = 0, h = 0;
  pllegend(&w, &h, PL_LEGEND_BACKGROUND | PL_LEGEND_BOUNDING_BOX,
           PL_POSITION_RIGHT | PL_POSITION_OUTSIDE, 0.02, 0.0, 0.06, 0, 1, 1, 0, 0, n, opts.data(),
           0.8, 0.85, 2.0, 0.0, colors.data(), texts.data(), nullptr, nullptr, nullptr, nullptr,
           colors.data(), styles.data(), widths.data(), nullptr, nullptr, nullptr, nullptr);
}

// Axes from the data and the series as lines; `logY` labels y as powers of ten.
// Labels a log10 axis value v as "10^v" (whole powers only).
void PowerOfTenLabel(PLINT axis, PLFLT value, char* label, PLINT length, PLPointer) {
  // The tolerance absorbs rounding in tick positions; an axis value such as 2.5 gets an empty
  // label.
  if (axis != PL_Y_AXIS || std::abs(value - std::round(value)) > 1e-6) {
    std::snprintf(label, static_cast<size_t>(length), "%s", "");
    return;
  }
  // #u and #d are PLplot's codes for raising and lowering text, so 3 becomes "10#u3#d" and prints
  // as 10 with a raised 3.
  std::snprintf(label, static_cast<size_t>(length), "10#u%d#d",
                static_cast<int>(std::round(value)));
}

// The page is advanced first unless `samePage`; the plot takes the page's height from `bottom`
// to `top` (shares of the page).
void DrawSeries(const std::vector<PLFLT>& x, const std::vector<Series>& series, const char* ylabel,
                const char* title, bool logY, bool samePage = false, PLFLT bottom = 0.12,
                PLFLT top = 0.9, const char* xlabel = "game time (hours)") {
  // The 0 to 1 range stays in force when no series has a usable value.
  PLFLT ymin = 0, ymax = 1;
  bool first = true;
  for (const Series& s : series)
    for (PLFLT v : s.y) {
      if (logY && v < 0) continue;
      // The first usable value replaces the defaults, so data from 40 to 60 is not stretched down
      // to 0.
      ymin = first ? v : std::min(ymin, v);
      ymax = first ? v : std::max(ymax, v);
      first = false;
    }
  // A flat series would give a window of no height, so the span is at least 1.
  if (ymax - ymin < 1) ymax = ymin + 1;
  const PLFLT pad = (ymax - ymin) * 0.05;
  // The x axis needs a width too: no rows, or a single row at minute 0, gives one hour.
  const PLFLT xmax = x.empty() || x.back() <= 0 ? 1.0 : x.back();
  plcol0(1);
  // The plot on the left, the legend in the margin on the right.
  if (!samePage) pladv(0);
  // A lone curve has no legend and may use the width up to 0.95.
  plvpor(0.1, series.size() > 1 ? 0.7 : 0.95, bottom, top);
  // Only a log axis is padded below, and never under exponent 0. Values from 2 to 12 give a pad of
  // 0.5, so the window is 1.5 to 12.5 with logY and 2 to 12.5 without.
  plwind(0, xmax, logY ? std::max<PLFLT>(0, ymin - pad) : ymin, ymax + pad);
  // Powers of ten are labelled one a decade up to ten decades, then every second, fifth, ...
  PLFLT ytick = 0;
  // Rounding up keeps the step whole, as PowerOfTenLabel blanks fractions: a window from 0 to 12.6
  // gives 12.6 / 9 = 1.4, hence a step of 2. A step of 0 leaves the choice to PLplot.
  if (logY)
    ytick = std::max<PLFLT>(1, std::ceil((ymax + pad - std::max<PLFLT>(0, ymin - pad)) / 9));
  if (logY) plslabelfunc(PowerOfTenLabel, nullptr);
  // The "o" in the log options is what makes plbox call the label function.
  plbox("bcgnst", 0, 0, logY ? "bcgnstvo" : "bcgnstv", ytick, 0);
  // The label function is stream state, so it is cleared once the box is drawn.
  if (logY) plslabelfunc(nullptr, nullptr);
  pllab(xlabel, ylabel, title);
  for (const Series& s : series) {
    plcol0(s.color);
    plwidth(2.0);
    // Lines stop where a log series has no value yet.
    size_t i = 0;
    // Each pass skips a gap and draws the run after it. With logY, {-1, 2, 3, -1, 4} gives the
    // runs at 1 to 2 and at 4; a gap at the end leaves j equal to i and draws nothing. Without
    // logY the whole series is one run.
    while (i < s.y.size()) {
      while (i < s.y.size() && logY && s.y[i] < 0) ++i;
      size_t j = i;
      while (j < s.y.size() && !(logY && s.y[j] < 0)) ++j;
      if (j > i) plline(static_cast<PLINT>(j - i), x.data() + i, s.y.data() + i);
      i = j;
    }
  }
  // Puts back the thin black pen, which the legend and later drawing inherit.
  plwidth(1.0);
  plcol0(1);
  if (series.size() > 1) Legend(series);
}

std::vector<PLFLT> Hours(const std::vector<TimelineRow>& rows) {
  std::vector<PLFLT> x;
  for (const TimelineRow& r : rows) x.push_back(static_cast<PLFLT>(r.minute) / 60.0);
  return x;
}

}  // namespace

// Each page is judged by itself, so one failure does not stop the others. `error` is written only
// on failure and holds the last one; it is not cleared on success.
std::vector<std::string> WritePlots(const std::string& dir, const std::vector<TimelineRow>& rows,
                                    const std::vector<Wall>& walls, int64_t wallThreshold,
                                    std::string& error) {
  std::vector<std::string> written;
  if (rows.empty()) {
    error = "nothing was simulated";
    return written;
  }
  const std::vector<PLFLT> x = Hours(rows);
  // Yields exactly one y per row, which keeps every curve as long as `x`.
  auto column = [&](auto get) {
    std::vector<PLFLT> y;
    for (const TimelineRow& r : rows) y.push_back(static_cast<PLFLT>(get(r)));
    return y;
  };
  auto page = [&](const std::string& name, auto draw) {
    const std::string path = (std::filesystem::path(dir) / name).string();
    bool ok = false;
    {
      Chart chart(path, ok);
      Palette();
      draw();
    }
    // Runs after the block above has destroyed the Chart; before that the file might still be
    // incomplete. An empty file counts as a failure.
    if (std::filesystem::exists(path) && std::filesystem::file_size(path) > 0) {
      written.push_back(path);
    } else {
      error = path + ": not written";
    }
  };
  const std::vector<PLFLT> normal = column([](const TimelineRow& r) { return r.normalStage; });
  page("progress.png", [&] {
    // Bosses are multiplied by 10 to share the axis: 54 of them draw at 540 beside 900 normal
    // stages.
    DrawSeries(
        x,
        {{"normal stages", normal, 2},
         {"boss stages x10", column([](const TimelineRow& r) { return r.bossStage * 10; }), 3},
         {"hero level", column([](const TimelineRow& r) { return r.heroLevel; }), 4}},
        "stage / level", "Adventure", false, false, 0.6, 0.9, "");
    // samePage keeps this plot on the page already begun, and its top at 0.44 stays below the
    // first plot's bottom at 0.6, leaving room for the title.
    DrawSeries(
        x,
        {{"invasion stage", column([](const TimelineRow& r) { return r.invasionStage; }), 5},
         {"invasion boss clears", column([](const TimelineRow& r) { return r.invasionBosses; }), 8},
         {"rush Money2 stage", column([](const TimelineRow& r) { return r.rushMoney2; }), 9},
         {"rush Money3 stage", column([](const TimelineRow& r) { return r.rushMoney3; }), 10},
         {"portal stage", column([](const TimelineRow& r) { return r.portalStage; }), 11},
         {"portal boss stage", column([](const TimelineRow& r) { return r.portalBoss; }), 12}},
        "best stage", "Invasion, boss rushes and portal", false, true, 0.12, 0.44);
  });
  page("power.png", [&] {
    // The values are already log10, so they go on a plain axis: 12 stands for a power of 10^12.
    DrawSeries(
        x, {{"TotalMagicPower", column([](const TimelineRow& r) { return r.powerExponent; }), 2}},
        "exponent of TotalMagicPower (log10)", "Power", false);
  });
  page("currencies.png", [&] {
    std::vector<Series> s;
    const PLINT colors[] = {2, 3, 4, 5};
    for (size_t i = 0; i < TrackedCurrencies().size(); ++i) {
      // A row with too few currency entries yields -1, which DrawSeries leaves as a gap.
      s.push_back({EnumName(TrackedCurrencies()[i]), column([i](const TimelineRow& r) {
                     return i < r.currencyLog10.size() ? r.currencyLog10[i] : -1.0;
                   }),
                   colors[i % 4]});
    }
    DrawSeries(x, s, "amount held (log scale)", "Currencies", true);
  });
  page("walls.png", [&] {
    const std::string title =
        "Walls: stalls of " + std::to_string(wallThreshold) + " minutes or more";
    DrawSeries(x, {{"normal stages cleared", normal, 2}}, "normal stages cleared", title.c_str(),
               false);
    PLFLT xmin, xmax, ymin, ymax;
    // Reads back the window DrawSeries chose, padding included, so that the bands fill the full
    // height of the plot.
    plgvpw(&xmin, &xmax, &ymin, &ymax);
    // Walls come longest first: shade them all, then label the longest ones that have room
    // (a rotated label takes about 4% of the width), at most a dozen.
    for (const Wall& w : walls) {
      // Minutes become hours to match x: a wall from minute 120 to 300 is shaded from 2 to 5.
      const PLFLT a = static_cast<PLFLT>(w.startMinute) / 60.0,
                  b = static_cast<PLFLT>(w.endMinute) / 60.0;
      PLFLT bx[] = {a, b, b, a}, by[] = {ymin, ymin, ymax, ymax};
      plcol0(6);
      plfill(4, bx, by);
      plcol0(7);
      PLFLT lx[] = {a, a}, ly[] = {ymin, ymax};
      plline(2, lx, ly);
    }
    std::vector<PLFLT> labelled;
    // On a 100-hour axis, labels must be at least 4 hours apart.
    const PLFLT room = (xmax - xmin) * 0.04;
    for (const Wall& w : walls) {
      if (labelled.size() >= 12) break;
      // Dividing by 120 averages the two ends and converts to hours at once: (120 + 300) / 120 =
      // 3.5. As longer walls come first, a collision drops the shorter one's label.
      const PLFLT mid = static_cast<PLFLT>(w.startMinute + w.endMinute) / 120.0;
      if (std::any_of(labelled.begin(), labelled.end(),
                      [&](PLFLT m) { return std::abs(m - mid) < room; }))
        continue;
      labelled.push_back(mid);
      plcol0(3);
      const std::string label = std::to_string(w.Minutes()) + " min @" + std::to_string(w.stage);
      // The direction (0, 1) turns the text upright, and 0.5 centres it on the middle of the plot.
      plptex(mid, ymin + (ymax - ymin) * 0.5, 0, 1, 0.5, label.c_str());
    }
    // The bands were painted over the curve drawn by DrawSeries, so it is drawn again on top.
    plcol0(2);
    plwidth(2.0);
    plline(static_cast<PLINT>(x.size()), x.data(), normal.data());
    plwidth(1.0);
  });
  return written;
}

}  // namespace bw::sim
