#include "ui/StageScreens.h"

#include <type_traits>

#include "ui/AdventureLinks.h"
#include "ui/BossStageSelectView.h"
#include "ui/LayoutLoader.h"
#include "ui/NormalStageSelectView.h"
#include "ui/StageSelectView.h"

namespace bw {

AdventureLinks& BuildStageScreens(engine::Scene& scene, engine::GameObject& canvas,
                                  const std::function<void(const std::string&)>& log, bool* ok) {
  static LayoutLoader loader;  // layouts are parsed once per process
  if (ok != nullptr) *ok = true;
  AdventureLinks& links = scene.CreateObject("AdventureLinks").AddComponent<AdventureLinks>();
  auto build = [&](auto tag, const char* name) {
    using View = typename decltype(tag)::type;
    try {
      loader.BuildView<View>(scene, name, &canvas);
    } catch (const std::exception& e) {
      if (log) log(std::string("UI layout: ") + e.what());
      if (ok != nullptr) *ok = false;
    }
  };
  build(std::type_identity<StageSelectView>{}, "StageSelectView");
  build(std::type_identity<NormalStageSelectView>{}, "NormalStageSelectView");
  build(std::type_identity<BossStageSelectView>{}, "BossStageSelectView");
  return links;
}

}  // namespace bw
