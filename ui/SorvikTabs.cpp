#include "ui/SorvikTabs.h"

#include <exception>
#include <type_traits>

#include "ui/LayoutLoader.h"
#include "ui/SorvikMagicSlotView.h"
#include "ui/SorvikMagicView.h"
#include "ui/SorvikStatView.h"

namespace bw {

bool BuildSorvikTabs(engine::Scene& scene, engine::GameObject& canvas,
                     const std::function<void(const std::string&)>& log) {
  static LayoutLoader loader;  // layouts are parsed once per process
  bool ok = true;
  auto build = [&](auto tag, const char* name) {
    using View = typename decltype(tag)::type;
    try {
      loader.BuildView<View>(scene, name, &canvas);
    } catch (const std::exception& e) {
      if (log) log(std::string("UI layout: ") + e.what());
      ok = false;
    }
  };
  build(std::type_identity<SorvikStatView>{}, "SorvikStatView");
  build(std::type_identity<SorvikMagicView>{}, "SorvikMagicView");
  build(std::type_identity<SorvikMagicSlotView>{}, "SorvikMagicSlotView");
  return ok;
}

}  // namespace bw
