/*
 * Returns the steps that build the main scene: the camera, the static data, the canvas with its
 * screens, and last the main controller. They have to run in this order, because the controller
 * step finds the camera and the canvas by name and hooks into singletons that belong to the
 * screens. The callbacks set here look up their target view when they run, so a view that does not
 * exist is passed over.
 */
#include "services/startup/MainScene.h"

#include <memory>

#include "battle/BattleScreen.h"
#include "boot/MainSystem.h"
#include "core/UserDataBase.h"
#include "data/GameDataBase.h"
#include "engine/render/Camera.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "services/cloud/CloudScreens.h"
#include "save/UserInfoDataBase.h"
#include "services/dev/DevTools.h"
#include "services/settings/FirstRunViews.h"
#include "services/settings/PowerSavingSystem.h"
#include "services/settings/SettingScreens.h"
#include "services/startup/AdventureScreens.h"
#include "services/startup/GameHost.h"
#include "ui/EquipmentScreens.h"
#include "ui/EscapeSystem.h"
#include "ui/HomeScreens.h"
#include "ui/HomeView.h"
#include "ui/MoneyView.h"
#include "ui/PolymorphScreens.h"
#include "ui/PortalScreens.h"
#include "ui/RewardScreens.h"
#include "ui/SorvikTabs.h"
#include "ui/SoundSystem.h"
#include "ui/UiFramework.h"
#include "ui/WeaponScreens.h"

namespace bw {

using namespace engine;

namespace {

/// Keeps an object that lives as long as the scene (the static data, the host).
template <class T>
class SceneOwned : public Component {
 public:
  // Held by pointer, so the address handed out with get() stays the same for as long as the
  // component keeps the object.
  std::unique_ptr<T> value = std::make_unique<T>();
};

}  // namespace

std::vector<SceneManager::BuildStep> MainSceneSteps(const StartupContext& context) {
  std::vector<SceneManager::BuildStep> steps;
  // The steps run after this function has returned, possibly frames apart, so each captures copies
  // instead of the context reference.
  steps.push_back([context](Scene& scene) {
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.AddComponent<Camera>().background = Color::Rgb8(0x1b, 0x24, 0x38);
    AddCameraResolution(cam, context);
  });
  steps.push_back([folder = context.dataFolder](Scene& scene) {
    // The static data lives with the scene; LoadGameData fills it during the late start.
    GameObject& holder = scene.CreateObject("GameDataBase");
    auto& data = holder.AddComponent<SceneOwned<GameDataBase>>();
    auto& templates = holder.AddComponent<SceneOwned<TemplateLibrary>>();
    // The database gets a bare pointer; the library stays owned by its component on the same
    // holder object, which has to remain while the database loads through it.
    data.value->SetTemplateLoader(templates.value.get());
    GameDataBase::InstallGameDataLoader(folder);
  });
  steps.push_back([context](Scene& scene) {
    GameObject& canvas = scene.CreateObject("MainCanvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>().Stretch();
    BuildHomeScreens(scene, canvas, context.log);
    // Back key, tabs, colours, icons, popups and the quit question.
    InstallUiFramework(scene, &canvas, {context.quit, context.log});
    BuildSorvikTabs(scene, canvas, context.log);
    BuildWeaponScreens(scene, canvas, context.log);
    BuildRewardScreens(scene, canvas, context.log);
    BuildPolymorphScreens(scene, canvas, context.log);
    // The battle's top bar takes the place of the currency bar while a battle runs.
    BuildBattleScreen(scene, canvas, [] {
      // Loading a battle from the stage screens closes the currency bar, so it is opened again
      // here along with the home screen, and refreshed because the amounts may have changed in
      // between.
      if (HomeView* home = HomeView::Inst()) home->Open();
      if (MoneyView* money = MoneyView::Inst()) {
        money->Open();
        money->RefreshMoneys();
      }
    });
    // Comes after the battle screen, since the key refresh for the invasion is set on BattleView
    // during this call and would be left out without it. The result can be ignored here because
    // failed layouts are reported through the log.
    BuildAdventureScreens(scene, canvas, context.log);
    BuildEquipmentScreens(scene, canvas, context.log);
    // Settings, power saving and the first-run views.
    BuildSettingScreens(scene, canvas, context);
    BuildCloudScreens(scene, canvas, context);
    // The developer tools exist only in a development run.
    if (context.devTools) BuildDevTools(scene, canvas, context);
    // Last: the portal hub links the portal screens built above.
    BuildPortalScreens(scene, canvas, context.log);
  });
  steps.push_back([context](Scene& scene) {
    GameObject& obj = scene.CreateObject("MainSystem");
    auto& host = obj.AddComponent<SceneOwned<GameHost>>();
    MainSystem& main = obj.AddComponent<MainSystem>();
    obj.AddComponent<SoundSystem>(context.audio);  // late-started with the screens
    // The hooks can be set only on an escape system that already exists, which is why this step
    // follows the one that installs the UI framework.
    if (EscapeSystem* escape = EscapeSystem::Inst()) {
      escape->hooks.playButtonSound = [] {
        if (SoundSystem* s = SoundSystem::Inst()) s->PlayDefaultButtonSound(0.7f);
      };
      escape->hooks.isPowerSaving = [] {
        const PowerSavingSystem* p = PowerSavingSystem::Inst();
        // A missing power saving system counts as not saving.
        return p != nullptr && p->Saving();
      };
    }
    if (PowerSavingSystem* p = PowerSavingSystem::Inst()) p->normalFrameRate = main.frameRate;
    main.mainCamera = scene.Find("Main Camera");
    main.mainCanvas = scene.Find("MainCanvas");
    host.value->log = context.log;
    host.value->bugUserIds = context.bugUserIds;
    host.value->reloadTitle = [scenes = context.scenes] {
      if (scenes) scenes->LoadScene("Title");
    };
    host.value->openHome = [] {
      if (HomeView* home = HomeView::Inst()) home->Open();
    };
    host.value->afterHomeOpened = [] { OpenFirstRunViews(UserDataBase<UserInfoDataBase>::Inst()); };
    host.value->refreshMoneys = [] {
      if (MoneyView* money = MoneyView::Inst()) money->RefreshMoneys();
    };
    // Comes last, so the host's callbacks are filled in before the controller gets hold of it. The
    // host is passed as a bare pointer and stays owned by the component on this same object.
    main.Configure(host.value.get(), context.http, context.timeSourceUrl);
  });
  return steps;
}

}  // namespace bw
