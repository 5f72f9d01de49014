/*
 * Builds the settings, first-run, notice, lock and power-saving screens into the main scene and
 * connects them to the home and battle screens through callbacks and pointers. BuildSettingScreens
 * runs each part in its own guard, so one broken layout does not stop the next. The home, HUD and
 * battle objects must exist before it runs, because their hooks are set once here and skipped when
 * the singleton is absent. Two more functions serve other callers: the picture fitting for a
 * camera and the language test for the title.
 */
#include "services/settings/SettingScreens.h"

#include <exception>

#include "battle/BattleHudView.h"
#include "battle/BattleView.h"
#include "core/DataBaseRegistry.h"
#include "core/UserDataBase.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "services/settings/CameraResolution.h"
#include "services/settings/FirstRunViews.h"
#include "services/settings/PowerSavingSystem.h"
#include "services/settings/SettingView.h"
#include "ui/HomeView.h"
#include "ui/LayoutLoader.h"
#include "ui/Localization.h"
#include "ui/PopupView.h"

namespace bw {

void AddCameraResolution(engine::GameObject& camera, const StartupContext& context) {
  camera.AddComponent<CameraResolution>(context.backend, DataBaseRegistry::Store(),
                                        context.keepAspect);
}

// Each step that fails falls back to the system's language: no store or codec, no stored text, or
// text that does not decode. A stored English profile on a Korean system gives false, and English
// cannot be told from the other non-Korean languages here.
bool TitleLanguageIsKorean(bool systemKorean) {
  const engine::IPreferenceStore* store = DataBaseRegistry::Store();
  const IRecordCodec<UserInfoDataBase>* codec = UserDataBase<UserInfoDataBase>::Codec();
  if (store == nullptr || codec == nullptr) return systemKorean;
  const std::string text = store->GetString(std::string(UserInfoDataBase::Type_Name));
  if (text.empty()) return systemKorean;
  // Read without loading: the main scene loads (and, if need be, sets aside) the record.
  const DecodeResult<UserInfoDataBase> profile = codec->Decode(text);
  if (!profile) return systemKorean;
  return profile.value->language == rules::Language_Korean;
}

namespace {

/// The power-saving camera (draws nothing, clears to black), the overlay on its own canvas
/// outside the game's canvas, and the system wired to both.
PowerSavingSystem* BuildPowerSaving(engine::Scene& scene, LayoutLoader& loader,
                                    const StartupContext& context) {
  engine::GameObject& holder = scene.CreateObject("PowerSavingSystem");
  PowerSavingSystem& saving = holder.AddComponent<PowerSavingSystem>();
  engine::GameObject& cam = scene.CreateObject("PowerSaving Camera");
  auto& camera = cam.AddComponent<engine::Camera>();
  camera.background = engine::Color::Rgb8(0, 0, 0);
  camera.cullingMask = 0;
  camera.depth = 100;
  cam.SetActive(false);
  saving.mainCamera = &cam;
  // Either lookup may find nothing; OnPowerSaving tests both before use.
  saving.gameCamera = scene.Find("Main Camera");
  saving.gameCanvas = scene.Find("MainCanvas");
  saving.audio = context.audio;
  saving.setFrameRate = context.setFrameRate;

  // A null parent keeps the overlay out of MainCanvas, which OnPowerSaving disables just when the
  // overlay has to show.
  engine::GameObject& overlay = loader.Build(scene, "PowerSavingView", nullptr);
  LayoutBinder binder(overlay, overlay.GetComponent<ViewBindings>(), "PowerSavingView.json");
  saving.BindOverlay(binder);
  binder.Finish();
  engine::Canvas* canvas = overlay.GetComponent<engine::Canvas>();
  if (canvas) canvas->SetEnabled(false);
  saving.mainCanvas = canvas;
  return &saving;
}

void AddSavingButton(LayoutLoader& loader, engine::Scene& scene, const char* layout,
                     engine::GameObject* parent) {
  if (parent == nullptr) return;
  engine::GameObject& root = loader.Build(scene, layout, parent);
  if (engine::GameObject* b = root.Find("ButtonPowerSaving")) {
    if (auto* button = b->GetComponent<engine::Button>()) {
      // Looks the system up at the click, so the button holds no pointer that could outlive it.
      AddClick(*button, [] {
        if (PowerSavingSystem* p = PowerSavingSystem::Inst()) p->OnPowerSaving(true);
      });
    }
  }
}

}  // namespace

bool BuildSettingScreens(engine::Scene& scene, engine::GameObject& canvas,
                         const StartupContext& context) {
  static LayoutLoader loader;  // layouts are parsed once per process
  bool ok = true;
  // Catches a std::exception from one screen, logs it and lets the next one run. If the
  // LanguageView layout throws, the final result is false, but AgreeView and the screens after it
  // are still attempted.
  auto guarded = [&](const char* what, auto&& fn) {
    try {
      fn();
    } catch (const std::exception& e) {
      if (context.log) context.log(std::string("UI layout: ") + what + ": " + e.what());
      ok = false;
    }
  };
  guarded("SettingView", [&] {
    SettingView& view = loader.BuildView<SettingView>(scene, "SettingView", &canvas);
    // Filled by position: terms, privacy, store, as SettingLinks declares them. All three are
    // strings, so a swap would compile and open the wrong page.
    view.links = {context.termsOfUseUrl, context.privacyPolicyUrl, context.storeUrl};
    // Copied out of the context because the callback runs after this call has returned, when the
    // context reference may be gone.
    engine::SceneManager* scenes = context.scenes;
    view.reloadMainScene = [scenes] {
      if (scenes) scenes->LoadScene("Main");
    };
    view.refreshHome = [] {
      if (HomeView* home = HomeView::Inst()) home->RefreshView();
    };
    if (HomeView* home = HomeView::Inst()) {
      home->SetEntryAction("Setting", [] {
        if (SettingView* v = SettingView::Inst()) v->Open();
      });
      // The one-time review question: yes opens the store page as the settings' button does.
      home->openReviewPopup = [] {
        PopupView* popup = PopupView::Inst();
        if (popup == nullptr) return;
        popup->OpenActionPopup(Translate("ReviewRequest"), [](bool yes) {
          if (SettingView* v = SettingView::Inst(); v && yes) v->ButtonReview();
        });
      };
    }
  });
  guarded("LanguageView", [&] { loader.BuildView<LanguageView>(scene, "LanguageView", &canvas); });
  guarded("AgreeView", [&] { loader.BuildView<AgreeView>(scene, "AgreeView", &canvas); });
  guarded("NoticePopupView",
          [&] { loader.BuildView<NoticePopupView>(scene, "NoticePopupView", &canvas); });
  guarded("LockView", [&] { loader.BuildView<LockView>(scene, "LockView", &canvas); });
  // One guard covers the system, its two buttons and the battle's service pointer: if building the
  // system throws, the buttons are not added and the battle keeps the powerSaving value it had.
  guarded("PowerSavingView", [&] {
    PowerSavingSystem* saving = BuildPowerSaving(scene, loader, context);
    if (HomeView* home = HomeView::Inst())
      AddSavingButton(loader, scene, "PowerSavingButtonHome", home->rootView.Get());
    if (BattleHudView* hud = BattleHudView::Inst())
      AddSavingButton(loader, scene, "PowerSavingButtonBattle", hud->rootView.Get());
    if (BattleView* battle = BattleView::Inst()) battle->services.powerSaving = saving;
  });
  return ok;
}

}  // namespace bw
