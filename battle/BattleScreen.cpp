#include "battle/BattleScreen.h"

#include <algorithm>
#include <cstdio>

#include "battle/BattleBossRushSystem.h"
#include "battle/BattleHudView.h"
#include "battle/BattleView.h"
#include "battle/BossRushEndPopupView.h"
#include "battle/DamageNumberLabel.h"
#include "battle/LevelOnlyStatSource.h"
#include "battle/ResultView.h"
#include "battle/TouchPanel.h"
#include "data/GameDataBase.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "ui/EscapeSystem.h"
#include "ui/LayoutLoader.h"
#include "ui/Localization.h"
#include "ui/ObjectPool.h"
#include "ui/PopupView.h"
#include "ui/SpriteSystem.h"

namespace bw {

namespace {

/// Where the battle's display calls go in the game.
class ScreenDisplay : public IBattleDisplay {
 public:
  BattleScreen* screen = nullptr;

  void OpenBattleView() override {
    screen->PlaceCamera();
    screen->Hud().Open();
  }
  void CloseBattleView() override {
    screen->Hud().Close();
    screen->RestoreCamera();
  }
  void OpenHomeView() override {
    if (screen->openHome) screen->openHome();
  }
  void ResetManaPotion() override { screen->Hud().ResetManaPotion(); }
  void RefreshManaPotion() override { screen->Hud().ShowManaPotionUsed(); }
  void RefreshLevel() override { screen->Hud().RefreshLevel(); }
  void RefreshExpBar() override { screen->Hud().RefreshExpBar(); }
  void RefreshMpBar() override { screen->Hud().RefreshMpBar(); }
  void RefreshAutoAttack() override { screen->Hud().RefreshAutoAttack(); }
  void RefreshSkillIcons() override { screen->Hud().RefreshSkillIcons(); }
  void RefreshPotionText() override { screen->Hud().RefreshManaPotion(); }
  void RefreshMoneys() override {
    if (screen->refreshMoneys) screen->refreshMoneys();
  }
  void SetStageText(const std::string& text) override {
    if (screen->Hud().stageText) screen->Hud().stageText->text = text;
  }
  void SetTimeText(const std::string& text) override {
    if (screen->Hud().timeText) screen->Hud().timeText->text = text;
  }
  void SetBossMarkVisible(bool visible) override {
    if (engine::GameObject* mark = screen->Hud().bossMark.Get()) mark->SetActive(visible);
  }
  void SetWaveTextVisible(bool visible) override {
    if (screen->Hud().waveText) screen->Hud().waveText->Object().SetActive(visible);
  }
  void SetWaveText(const std::string& text) override {
    if (!screen->Hud().waveText) return;
    screen->Hud().waveText->text = text;
    screen->Hud().waveText->Object().SetActive(true);
  }
  void SetExpBarPortalColor(bool portal) override { screen->Hud().SetExpBarPortalColor(portal); }
  void ShowMoneyEffect(const MoneyEffectData& data) override {
    screen->Hud().ShowMoneyEffect(data);
  }
  void OpenResultView(const rules::Rewards& rewards, bool isBattle, BattleSystemType systemType,
                      bool win) override {
    screen->Result().Open(rewards, isBattle, systemType, win);
  }
};

/// Popups through the scene's popup view, when it has one.
class ScreenPopups : public IPopupService {
 public:
  void OpenTextPopup(const std::string& text, const std::string& title) override {
    if (PopupView* popup = PopupView::Inst()) {
      popup->OpenTextPopup(text, true, title);
    } else {
      std::fprintf(stderr, "battle: %s: %s\n", title.c_str(), text.c_str());
    }
  }
};

/// Texts through the UI translator (the game data's localization table).
class ScreenLocalization : public ILocalization {
 public:
  std::string FindLocalizationsText(std::string_view key) const override { return Translate(key); }
};

/// The full stat sheet once the game data is loaded; the level-only sheet before that.
class ScreenStats : public IStatSource {
 public:
  explicit ScreenStats(std::map<std::string, double> extras) : fallback(std::move(extras)) {}
  StatSheet GetAllStats() override {
    if (GameDataBase* data = GameDataBase::Inst()) return data->GetAllStats();
    return fallback.GetAllStats();
  }
  LevelOnlyStatSource fallback;
};

}  // namespace

struct BattleScreen::Services {
  explicit Services(const BattleConfig& config) : stats(config.levelOnlyStats) {}
  ScreenDisplay display;
  ScreenPopups popups;
  ScreenLocalization localization;
  ScreenStats stats;
};

BattleScreen::BattleScreen(engine::Scene& scene, const BattleConfig& config,
                           engine::GameObject& canvas)
    : services_(std::make_unique<Services>(config)), frame_(FrameField(config)) {
  services_->display.screen = this;
  LayoutLoader layouts;
  hud_ = &layouts.BuildView<BattleHudView>(scene, "BattleHudView", &canvas);
  result_ = &layouts.BuildView<ResultView>(scene, "ResultView", &canvas);

  BattleServices services;
  services.display = &services_->display;
  services.popups = &services_->popups;
  services.localization = &services_->localization;
  services.stats = &services_->stats;
  battle_ = std::make_unique<BattleScene>(scene, config, services);
  hud_->battleView = &battle_->View();
  result_->battleView = &battle_->View();
  // The end popup of a boss rush: its root is shown and hidden by the rush.
  auto& rushEnd = layouts.BuildView<BossRushEndPopupView>(scene, "BossRushEndPopupView", &canvas);
  BattleBossRushSystem& rush = battle_->BossRush();
  rushEnd.rush = &rush;
  rush.bossRushEndPopup = rushEnd.rootView;
  if (engine::GameObject* root = rushEnd.rootView.Get()) root->SetActive(false);
  rush.onEndPopupShown = [&rushEnd] { rushEnd.RefreshView(); };

  // The money gains are HUD objects: the layout's template replaces the built-in one.
  if (engine::GameObject* effect = hud_->MoneyEffectTemplate()) {
    ObjectPool& pool = battle_->Pool();
    const std::string& name = battle_->View().Money_Effect_Pool_Name;
    pool.RemovePool(name);
    pool.CreatePool(name, *effect);
  }
  // So are the damage numbers: drawn over the field at the camera's picture of the hit.
  if (engine::GameObject* number = hud_->DamageTextTemplate()) {
    engine::Scene* s = &scene;
    if (auto* label = number->GetComponent<DamageNumberLabel>()) {
      label->worldToCanvas = [s](engine::Vec3 world) {
        engine::Camera* camera = s->FindComponent<engine::Camera>();
        return camera != nullptr ? camera->WorldToScreen(world) : engine::Vec2{world.x, world.y};
      };
    }
    ObjectPool& pool = battle_->Pool();
    const std::string& name = battle_->View().Damage_Text_Pool_Name;
    pool.RemovePool(name);
    pool.CreatePool(name, *number);
  }

  TouchPanel* touch = &battle_->Touch();
  touch->playerBehavior = &battle_->Hero();
  engine::Scene* s = &scene;
  touch->screenToWorld = [s](engine::Vec2 p) {
    engine::Camera* camera = s->FindComponent<engine::Camera>();
    return camera != nullptr ? camera->ScreenToWorld(p) : engine::Vec3{p, 0.0f};
  };
  auto& press = hud_->touchArea->AddComponent<engine::PointerClickHandler>();
  press.onDown = [touch](const engine::PointerEventData& e) { touch->OnPointerDown(e.position); };

  // The back key gives the battle up while it plays and no screen is open over it.
  if (EscapeSystem* escape = EscapeSystem::Inst()) {
    BattleView* view = &battle_->View();
    escape->hooks.isBattlePlaying = [view] { return view->battlePlaying; };
    escape->hooks.giveUpBattle = [view] { view->ButtonGiveup(); };
  }
}

BattleScreen::~BattleScreen() = default;

BattleCameraFrame BattleScreen::FrameField(const BattleConfig& config) {
  // The hero stands at a third of the width; the far side of the enemy area (and a margin
  // for the enemies' width) sits at 92 % of it.
  constexpr float Hero_At = 1.0f / 3.0f, Far_Side_At = 0.92f, Margin = 0.5f;
  constexpr float Aspect = 16.0f / 9.0f;
  const float hero = config.heroPosition.x;
  const float far = std::max(config.enemyCreateAreaMax.x + Margin, hero + 1.0f);
  // far - hero spans (Far_Side_At - Hero_At) of the visible width.
  const float halfWidth = 0.5f * (far - hero) / (Far_Side_At - Hero_At);
  BattleCameraFrame f;
  f.orthographicSize = halfWidth / Aspect;
  f.center.x = hero + halfWidth * (0.5f - Hero_At) * 2.0f;
  // The top of the ground band 160 canvas units above the bottom edge (over the slot bar).
  const float groundTop = config.ground.center.y + config.ground.size.y * 0.5f;
  const float unitsPerPixel = 2.0f * f.orthographicSize / 720.0f;
  f.center.y = groundTop + (560.0f - 360.0f) * unitsPerPixel;
  return f;
}

void BattleScreen::PlaceCamera() {
  engine::Camera* camera = GetScene().FindComponent<engine::Camera>();
  if (camera == nullptr) return;
  if (!saved_) {
    const engine::Vec3 at = camera->GetTransform().Position();
    saved_ = BattleCameraFrame{{at.x, at.y}, camera->orthographicSize};
  }
  camera->orthographicSize = frame_.orthographicSize;
  camera->GetTransform().SetPosition({frame_.center.x, frame_.center.y, 0.0f});
}

void BattleScreen::RestoreCamera() {
  engine::Camera* camera = GetScene().FindComponent<engine::Camera>();
  if (camera == nullptr || !saved_) return;
  camera->orthographicSize = saved_->orthographicSize;
  camera->GetTransform().SetPosition({saved_->center.x, saved_->center.y, 0.0f});
  saved_.reset();
}

BattleScreen& BuildBattleScreen(engine::Scene& scene, engine::GameObject& canvas,
                                std::function<void()> openHome) {
  std::string error;
  std::optional<BattleConfig> config = BattleConfig::LoadFile(BattleConfig::DefaultPath(), &error);
  if (!config) {
    std::fprintf(stderr, "battle: %s; using the built-in scene values\n", error.c_str());
    config = BattleConfig{};
    for (int m = 1; m <= 10; ++m) config->skillPoolNames.push_back("Sk" + std::to_string(m));
    config->skillOtherPoolNames = {"Sk4_2", "Sk8_2", "Sk10_2"};
  }
  engine::GameObject& holder = scene.CreateObject("BattleScreen");
  // The slots and money gains need the interface icons; the scene may not have them yet.
  if (SpriteSystem::Inst() == nullptr) holder.AddComponent<SpriteSystem>();
  BattleScreen& screen = holder.AddComponent<BattleScreen>(scene, *config, canvas);
  screen.openHome = std::move(openHome);
  return screen;
}

}  // namespace bw
