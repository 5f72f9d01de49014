/*
 * Builds four views from their layouts, one after another, directly under the same canvas. A
 * layout that throws is logged if a log was given and makes the result false, but the remaining
 * views are still built.
 */
#include "ui/HomeScreens.h"

#include <exception>

#include "ui/HomeView.h"
#include "ui/LayoutLoader.h"
#include "ui/LoadingView.h"
#include "ui/MoneyView.h"
#include "ui/SorvikView.h"

namespace bw {

bool BuildHomeScreens(engine::Scene& scene, engine::GameObject& canvas,
                      const std::function<void(const std::string&)>& log) {
  static LayoutLoader loader;  // layouts are parsed once per process
  bool ok = true;
  // The tag's value is unused; it only carries the view type into the lambda.
  auto build = [&](auto tag, const char* name) {
    using View = typename decltype(tag)::type;
    try {
      loader.BuildView<View>(scene, name, &canvas);
    } catch (const std::exception& e) {
      if (log) log(std::string("UI layout: ") + e.what());
      ok = false;
    }
  };
  build(std::type_identity<HomeView>{}, "HomeView");
  build(std::type_identity<SorvikView>{}, "SorvikView");
  build(std::type_identity<MoneyView>{}, "MoneyView");
  build(std::type_identity<LoadingView>{}, "LoadingView");
  return ok;
}

}  // namespace bw
