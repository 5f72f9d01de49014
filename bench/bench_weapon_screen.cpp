// The weapon tabs' own work when they open and redraw: the detail panel, the grid's item count
// and the visible rows re-bound (icons, levels, colours), on the headless scene without
// drawing. The 50-item staff grid runs beside the 170-item portal staff grid: the recycling
// list keeps the cost of a redraw to the rows on screen, whatever the number of items.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/scene/Scene.h"
#include "save/UserInfoDataBase.h"
#include "ui/ColorSystem.h"
#include "ui/LayoutLoader.h"
#include "ui/PortalStaffView.h"
#include "ui/SpriteSystem.h"
#include "ui/WeaponStaffView.h"

namespace {

using namespace bw;

constexpr float List_Height = 472.0f;

template <class Tab>
struct TabScene {
  engine::Scene scene{"Main"};
  Tab* tab = nullptr;

  explicit TabScene(const char* layout) {
    UserInfoDataBase::inst = std::make_shared<UserInfoDataBase>();
    for (int i = 1; i <= 170; i += 3) {
      UserInfoDataBase::Inst().GetUpgradeData(UpgradeType::Staff, i).level = 10;
      UserInfoDataBase::Inst().GetUpgradeData(UpgradeType::PortalStaff, i).level = 4;
    }
    scene.CreateObject("ColorSystem").AddComponent<ColorSystem>();
    scene.CreateObject("SpriteSystem").AddComponent<SpriteSystem>();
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
  TabScene<Tab> s(layout);
  for (auto _ : state) {
    s.tab->InactiveAction();
    s.tab->ActiveAction();
    s.tab->List()->Arrange(List_Height);
    benchmark::DoNotOptimize(s.tab->curSelectIdx);
  }
}

/// Selecting another item: what a cell press or a purchase redraws.
template <class Tab>
void BM_RedrawGrid(benchmark::State& state, const char* layout) {
  TabScene<Tab> s(layout);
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
BENCHMARK(BM_OpenStaffTab);
BENCHMARK(BM_OpenPortalStaffTab);
BENCHMARK(BM_RedrawStaffGrid50);
BENCHMARK(BM_RedrawPortalStaffGrid170);

}  // namespace

BENCHMARK_MAIN();
