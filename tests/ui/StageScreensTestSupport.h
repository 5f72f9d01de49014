/*
 * Wraps the stage screens in one object that a test constructs, drives and reads back. The
 * constructor replaces process-wide state (translator, server clock and two record singletons),
 * builds the screens, and swaps the outgoing links for lambdas that append to members here. A test
 * then acts through Click and Advance and reads battles, results, homeClosed or the popup text.
 * The path helpers throw when a part is missing, so a renamed layout node stops the test with its
 * path. The destructor clears the records and the clock, which are shared, so two scenes must not
 * be alive at once.
 */
#pragma once
// The adventure stage screens in a headless scene with the UI systems, fresh records, a
// fixed server clock and recording links.
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "core/ServerTime.h"
#include "core/UserDataBase.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/AdventureLinks.h"
#include "ui/BossStageSelectView.h"
#include "ui/ColorSystem.h"
#include "ui/Localization.h"
#include "ui/NormalStageSelectView.h"
#include "ui/SpriteSystem.h"
#include "ui/StageScreens.h"
#include "ui/StageSelectView.h"
#include "ui/ViewButtons.h"

namespace bw::test {

/// One battle the screens asked for.
struct StartedBattle {
  // Filled by position in the loadBattleSystem recorder as {s, m, a, l, n}, so the field order
  // here has to match that list.
  BattleSystemType system;
  BattleModeType mode;
  AreaType area;
  StageLevelType level;
  int64_t stage;
  // Compares all five fields, which lets a test check a recorded battle against an expected one in
  // a single comparison.
  friend bool operator==(const StartedBattle&, const StartedBattle&) = default;
};

/// The three screens under a main canvas, after the late-start pass. Keys show untranslated.
struct StageScene {
  static constexpr int64_t Start_Seconds = 1'700'000'000;

  // Must be declared before canvas and popup: their initialisers use ui.scene, and members are
  // initialised in declaration order.
  UiScene ui;
  engine::GameObject& canvas = MakeCanvas(ui.scene);
  PopupView& popup = MakePopupView(ui.scene);
  AdventureLinks* links = nullptr;
  StageSelectView* area = nullptr;
  NormalStageSelectView* normal = nullptr;
  BossStageSelectView* boss = nullptr;
  std::vector<StartedBattle> battles;
  std::vector<AdventureLinks::Rewards> results;
  int homeClosed = 0;
  StatSheet stats;  // what the stat screen would hand out

  StageScene() {
    SetUiTranslator(nullptr);
    ServerTime::UtcTime = DateTime::FromUnixSeconds(Start_Seconds);
    // Both record objects have to be in place before Profile() runs at the end of this
    // constructor.
    UserDataBase<UserInfoDataBase>::inst = std::make_shared<UserInfoDataBase>();
    UserDataBase<UserBattleDataBase>::inst = std::make_shared<UserBattleDataBase>();
    engine::GameObject& systems = ui.scene.CreateObject("UiSystems");
    systems.AddComponent<ColorSystem>();
    systems.AddComponent<SpriteSystem>();
    std::string error;
    bool ok = false;
    links = &BuildStageScreens(
        ui.scene, canvas, [&](const std::string& e) { error = e; }, &ok);
    if (!ok) throw std::runtime_error(error);
    area = StageSelectView::Inst();
    normal = NormalStageSelectView::Inst();
    boss = BossStageSelectView::Inst();
    // The recorders capture this, so a StageScene must stay where it was built; a copy or move
    // would leave them writing to the old object.
    links->loadBattleSystem = [this](BattleSystemType s, BattleModeType m, AreaType a,
                                     StageLevelType l, int64_t n) {
      battles.push_back({s, m, a, l, n});
    };
    links->openResultView = [this](const AdventureLinks::Rewards& r, bool isBattle,
                                   BattleSystemType, bool win) {
      // Keeps a result just when it is a win outside battle. An empty results list can therefore
      // also mean that a lost or in-battle result was reported.
      if (!isBattle && win) results.push_back(r);
    };
    links->closeHome = [this] { ++homeClosed; };
    // Returns a copy of stats as it is at the time of the call, so a test changes stats first and
    // triggers the refresh afterwards.
    links->refreshAllStats = [this] { return stats; };
    // Runs after the links are replaced, so anything a screen sends out while starting already
    // reaches the recorders. Passing true includes components on inactive objects, such as a
    // screen that starts closed.
    for (ILateStart* l : canvas.GetComponentsInChildren<ILateStart>(true)) l->LateStart();
    Profile().AddShowedTutoralNum(StageSelectView::Tutorial_Num);
  }
  ~StageScene() {
    UserDataBase<UserInfoDataBase>::inst.reset();
    UserDataBase<UserBattleDataBase>::inst.reset();
    ServerTime::UtcTime = DateTime::MinValue();
  }

  static engine::GameObject& MakeCanvas(engine::Scene& scene) {
    engine::GameObject& c = scene.CreateObject("MainCanvas");
    c.AddComponent<engine::Canvas>();
    c.AddComponent<engine::RectTransform>().Stretch();
    return c;
  }

  UserInfoDataBase& Profile() { return UserDataBase<UserInfoDataBase>::Inst(); }
  UserBattleDataBase& Battle() { return UserDataBase<UserBattleDataBase>::Inst(); }
  UserBattleDataBase::ClearStageData& Clear(AreaType a, BattleModeType m, StageLevelType l) {
    return Battle().GetClearStageData(a, m, l);
  }
  UserBattleDataBase::ClearStageData::BossClearData& BossData(AreaType a, StageLevelType l,
                                                              int64_t n) {
    return Clear(a, BattleModeType::Boss, l).GetBossClearData(n);
  }

  /// Moves the server clock on and runs the scene's frames for the same time.
  void Advance(double seconds) {
    ServerTime::UtcTime = ServerTime::UtcTime.AddSeconds(seconds);
    ui.scene.Tick(1.0f);
  }

  /// The button `path` below a screen's root, clicked as the player would.
  static void Click(engine::Component& view, const std::string& path) {
    auto* b = FindBelow<engine::Button>(view.Object(), path);
    if (b == nullptr) throw std::runtime_error("no button " + path);
    b->Click();
  }
  static std::string TextAt(engine::Component& view, const std::string& path) {
    auto* t = FindBelow<engine::Text>(view.Object(), path);
    if (t == nullptr) throw std::runtime_error("no label " + path);
    return GetText(*t);
  }
  static bool ShownAt(engine::Component& view, const std::string& path) {
    engine::GameObject* o = view.Object().Find(path);
    if (o == nullptr) throw std::runtime_error("no object " + path);
    // Asks for the whole parent chain: an object that is active itself still counts as not shown
    // under an inactive parent.
    return o->ActiveInHierarchy();
  }

  /// What the popup shows now: "item:<name> <count>", "text:<subject>|<message>", or "hidden".
  std::string Showing() const {
    if (!popup.IsActive()) return "hidden";
    if (popup.itemPopupRoot->ActiveSelf()) {
      return "item:" + GetText(*popup.itemNameText) + " " + GetText(*popup.countText);
    }
    if (popup.textPopupRoot->ActiveSelf()) return "text:" + GetText(*popup.centerText);
    // The fallback for an open popup whose item and text roots are both inactive; the kind is
    // inferred here, not checked.
    return "action:" + GetText(*popup.actionCenterText);
  }
  // Reads the popup before closing it and repeats until none is active, so one that takes its
  // place is recorded on the next pass. The result is in order of appearance, and empty if nothing
  // was open.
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
