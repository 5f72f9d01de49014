#include "ui/SorvikTabs.h"

#include <exception>
#include <type_traits>

#include "engine/ui/RectTransform.h"
#include "ui/LayoutLoader.h"
#include "ui/SorvikMagicSlotView.h"
#include "ui/SorvikMagicView.h"
#include "ui/SorvikPolymorphView.h"
#include "ui/SorvikStatView.h"

namespace bw {

namespace {

/// Where the hero screen's frame shows its tab views (the tab buttons find them there).
constexpr const char* Tab_Slot_Path = "SorvikView/RootView/Panel/TabSlot";

/// The frame's tab area, or, while the scene has no frame, a rectangle of the same place
/// and size on the canvas so the tabs can be shown on their own.
engine::GameObject& TabSlot(engine::Scene& scene, engine::GameObject& canvas) {
  if (engine::GameObject* slot = canvas.Find(Tab_Slot_Path)) return *slot;
  engine::GameObject& holder = scene.CreateObject("SorvikTabSlot", &canvas);
  holder.AddComponent<engine::RectTransform>().SetTopLeft(256, 184, 984, 500);
  return holder;
}

}  // namespace

bool BuildSorvikTabs(engine::Scene& scene, engine::GameObject& canvas,
                     const std::function<void(const std::string&)>& log) {
  static LayoutLoader loader;  // layouts are parsed once per process
  bool ok = true;
  auto build = [&](auto tag, const char* name, engine::GameObject& parent) {
    using View = typename decltype(tag)::type;
    try {
      return &loader.BuildView<View>(scene, name, &parent);
    } catch (const std::exception& e) {
      if (log) log(std::string("UI layout: ") + e.what());
      ok = false;
    }
    return static_cast<View*>(nullptr);
  };
  engine::GameObject& slot = TabSlot(scene, canvas);
  SorvikStatView* stat = build(std::type_identity<SorvikStatView>{}, "SorvikStatView", slot);
  SorvikMagicView* magic = build(std::type_identity<SorvikMagicView>{}, "SorvikMagicView", slot);
  // The magic tab's prices read the stat tab's shared sheet.
  if (stat != nullptr && magic != nullptr) magic->stats = &stat->allStats;
  build(std::type_identity<SorvikPolymorphView>{}, "SorvikPolymorphView", slot);
  build(std::type_identity<SorvikMagicSlotView>{}, "SorvikMagicSlotView", canvas);
  return ok;
}

}  // namespace bw
