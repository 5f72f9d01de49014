#pragma once
// The home screens in a headless scene with the UI systems and fresh records, and a reader
// of what the popup shows.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/UserDataBase.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/ColorSystem.h"
#include "ui/HomeScreens.h"
#include "ui/HomeView.h"
#include "ui/Localization.h"
#include "ui/MoneyView.h"
#include "ui/SorvikView.h"
#include "ui/SpriteSystem.h"
#include "ui/ToggleButtonSystem.h"

namespace bw::test {

/// A main canvas with the home screen, the currency bar, the hero frame and the popup, on
/// new records; the late-start pass has run. Keys are shown untranslated.
struct HomeScene {
  UiScene ui;
  engine::GameObject& canvas = MakeCanvas(ui.scene);
  PopupView& popup = MakePopupView(ui.scene);
  HomeView* home = nullptr;
  MoneyView* money = nullptr;
  SorvikView* sorvik = nullptr;

  /// `beforeLateStart` may add screens (such as tab views) before the late-start pass.
  explicit HomeScene(const std::function<void(HomeScene&)>& beforeLateStart = {}) {
    SetUiTranslator(nullptr);
    UserDataBase<UserInfoDataBase>::inst = std::make_shared<UserInfoDataBase>();
    UserDataBase<UserBattleDataBase>::inst = std::make_shared<UserBattleDataBase>();
    engine::GameObject& systems = ui.scene.CreateObject("UiSystems");
    systems.AddComponent<ToggleButtonSystem>();
    systems.AddComponent<ColorSystem>();
    systems.AddComponent<SpriteSystem>();
    std::vector<std::string> errors;
    const bool built =
        BuildHomeScreens(ui.scene, canvas, [&](const std::string& e) { errors.push_back(e); });
    if (!built)
      throw std::runtime_error(errors.empty() ? "home screens not built" : errors.front());
    home = HomeView::Inst();
    money = MoneyView::Inst();
    sorvik = SorvikView::Inst();
    if (beforeLateStart) beforeLateStart(*this);
    for (ILateStart* l : canvas.GetComponentsInChildren<ILateStart>(true)) l->LateStart();
  }
  ~HomeScene() {
    UserDataBase<UserInfoDataBase>::inst.reset();
    UserDataBase<UserBattleDataBase>::inst.reset();
  }

  static engine::GameObject& MakeCanvas(engine::Scene& scene) {
    engine::GameObject& c = scene.CreateObject("MainCanvas");
    c.AddComponent<engine::Canvas>();
    c.AddComponent<engine::RectTransform>().Stretch();
    return c;
  }

  UserInfoDataBase& Profile() { return UserDataBase<UserInfoDataBase>::Inst(); }
  UserBattleDataBase& Battle() { return UserDataBase<UserBattleDataBase>::Inst(); }
  void Clear(AreaType area, StageLevelType level, int64_t stages) {
    Battle().GetClearStageData(area, BattleModeType::Normal, level).clearStageNum = stages;
  }

  /// What the popup shows now: "item:<name> <count>", "text:<message>", or "hidden".
  std::string Showing() const {
    if (!popup.IsActive()) return "hidden";
    if (popup.itemPopupRoot->ActiveSelf()) {
      return "item:" + GetText(*popup.itemNameText) + " " + GetText(*popup.countText);
    }
    if (popup.textPopupRoot->ActiveSelf()) return "text:" + GetText(*popup.centerText);
    return "action:" + GetText(*popup.actionCenterText);
  }
  /// Dismisses every popup; returns what was seen, in order.
  std::vector<std::string> DismissAll() {
    std::vector<std::string> seen;
    while (popup.IsActive()) {
      seen.push_back(Showing());
      popup.Close();
    }
    return seen;
  }
};

}  // namespace bw::test
