// The weapon tabs' own work when they open and redraw: the detail panel, the grid's item count
// and the visible rows re-bound (icons, levels, colours), on the headless scene without
// drawing. The 50-item staff grid runs beside the 170-item portal staff grid: the recycling
// list keeps the cost of a redraw to the rows on screen, whatever the number of items.
// Argument 1 runs with the item art, 0 with the interface's plain numbered badges (the icons
// before the item art, the baseline). The cold runs paint every icon again (a fresh icon atlas per
// iteration); BM_PaintAllItemIcons paints every item and equipment icon once and reports the
// bytes the painted pictures hold and the growth of the resident memory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>
#include <memory>

#include "art/ArtLibrary.h"
#include "engine/scene/Scene.h"
#include "save/UserInfoDataBase.h"
#include "ui/ColorSystem.h"
#include "ui/IconPainter.h"
#include "ui/LayoutLoader.h"
#include "ui/PlaceholderIcon.h"
#include "ui/PortalStaffView.h"
#include "ui/SpriteSystem.h"
#include "ui/WeaponStaffView.h"

namespace {

using namespace bw;

constexpr float List_Height = 472.0f;

/// The icon atlas of the run: the item art (through the game's painter) or the old badges.
SpriteAtlas MakeAtlas(bool art) {
  return art ? SpriteAtlas(PaintNamedIcon) : SpriteAtlas(PaintGameIcon);
}

template <class Tab>
struct TabScene {
  engine::Scene scene{"Main"};
  Tab* tab = nullptr;
  SpriteSystem* sprites = nullptr;

  explicit TabScene(const char* layout, bool art = true) {
    UserInfoDataBase::inst = std::make_shared<UserInfoDataBase>();
    for (int i = 1; i <= 170; i += 3) {
      UserInfoDataBase::Inst().GetUpgradeData(UpgradeType::Staff, i).level = 10;
      UserInfoDataBase::Inst().GetUpgradeData(UpgradeType::PortalStaff, i).level = 4;
    }
    scene.CreateObject("ColorSystem").AddComponent<ColorSystem>();
    sprites = &scene.CreateObject("SpriteSystem").AddComponent<SpriteSystem>();
    sprites->uiIconAtlas = MakeAtlas(art);
    static LayoutLoader loader;
    tab = &loader.BuildView<Tab>(scene, layout);
    tab->LateStart();
    tab->ActiveAction();
    tab->List()->Arrange(List_Height);
  }
};

/// Opening a tab: shown, panel and grid redrawn, rows laid out and bound.
template <class Tab>
void BM_OpenTab(benchmark::State& state, const char* layout) {
  TabScene<Tab> s(layout, state.range(0) != 0);
  for (auto _ : state) {
    s.tab->InactiveAction();
    s.tab->ActiveAction();
    s.tab->List()->Arrange(List_Height);
    benchmark::DoNotOptimize(s.tab->curSelectIdx);
  }
}

/// Selecting another item: what a cell press or a purchase redraws.
/// Opening a tab the first time: every icon on screen painted.
template <class Tab>
void BM_OpenTabCold(benchmark::State& state, const char* layout) {
  TabScene<Tab> s(layout, state.range(0) != 0);
  for (auto _ : state) {
    state.PauseTiming();
    s.tab->InactiveAction();
    s.sprites->uiIconAtlas = MakeAtlas(state.range(0) != 0);
    state.ResumeTiming();
    s.tab->ActiveAction();
    s.tab->List()->Arrange(List_Height);
    benchmark::DoNotOptimize(s.tab->curSelectIdx);
  }
  state.counters["icons"] = double(s.sprites->uiIconAtlas.PaintedCount());
}

template <class Tab>
void BM_RedrawGrid(benchmark::State& state, const char* layout) {
  TabScene<Tab> s(layout, state.range(0) != 0);
  // Every panel icon painted once before the timing: the redraw itself is measured.
  for (int i = 1; i <= s.tab->ItemCount(); ++i) s.tab->ButtonDetailInfo(i);
  int idx = 1;
  for (auto _ : state) {
    idx = idx % s.tab->ItemCount() + 1;
    s.tab->ButtonDetailInfo(idx);
    s.tab->List()->Arrange(List_Height);
    benchmark::DoNotOptimize(idx);
  }
}

void BM_OpenStaffTab(benchmark::State& s) { BM_OpenTab<WeaponStaffView>(s, "WeaponStaffView"); }
void BM_OpenPortalStaffTab(benchmark::State& s) {
  BM_OpenTab<PortalStaffView>(s, "PortalStaffView");
}
void BM_RedrawStaffGrid50(benchmark::State& s) {
  BM_RedrawGrid<WeaponStaffView>(s, "WeaponStaffView");
}
void BM_RedrawPortalStaffGrid170(benchmark::State& s) {
  BM_RedrawGrid<PortalStaffView>(s, "PortalStaffView");
}
void BM_OpenPortalStaffTabCold(benchmark::State& s) {
  BM_OpenTabCold<PortalStaffView>(s, "PortalStaffView");
}

long ResidentBytes() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

/// Every item and equipment icon painted once into a fresh atlas (the art's figures are built
/// on the way): the time, the bytes of the pictures and the growth of the resident memory.
void BM_PaintAllItemIcons(benchmark::State& state) {
  const bool art = state.range(0) != 0;
  std::vector<std::string> names;
  const std::pair<UpgradeType, int> kinds[] = {
      {UpgradeType::Staff, 50},        {UpgradeType::Sword, 50},
      {UpgradeType::Artifact, 15},     {UpgradeType::PortalStaff, 170},
      {UpgradeType::PortalSword, 102}, {UpgradeType::PortalArtifact, 10}};
  for (auto [type, count] : kinds)
    for (int i = 1; i <= count; ++i) names.push_back(SpriteSystem::IconName(type, i));
  for (const std::string& key : ArtLibrary::Global().Keys())
    if (key.starts_with("Icon/Equipment/") || key.starts_with("Icon/PortalEquipment/"))
      names.push_back(key.substr(5));
  double bytes = 0, growth = 0;
  for (auto _ : state) {
    const long before = ResidentBytes();
    SpriteAtlas atlas = MakeAtlas(art);
    bytes = 0;
    for (const std::string& n : names) {
      Sprite icon = atlas.GetSprite(n);
      if (!icon) icon = PlaceholderItemIcon();
      bytes += double(icon->Bytes().size());
    }
    growth = std::max(growth, double(ResidentBytes() - before));
    benchmark::DoNotOptimize(atlas);
  }
  state.counters["icons"] = double(names.size());
  state.counters["icon_MB"] = bytes / 1e6;
  state.counters["rss_growth_MB"] = growth / 1e6;
}

BENCHMARK(BM_OpenStaffTab)->Arg(0)->Arg(1);
BENCHMARK(BM_OpenPortalStaffTab)->Arg(0)->Arg(1);
BENCHMARK(BM_OpenPortalStaffTabCold)->Arg(0)->Arg(1);
BENCHMARK(BM_RedrawStaffGrid50)->Arg(0)->Arg(1);
BENCHMARK(BM_RedrawPortalStaffGrid170)->Arg(0)->Arg(1);
BENCHMARK(BM_PaintAllItemIcons)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
