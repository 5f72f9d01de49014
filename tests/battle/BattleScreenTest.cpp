/*
 * Runs the complete battle screen in a scene with a camera and a canvas, and checks that battle,
 * HUD, camera and result view work together. BuildBattleScreen wires the parts; a test then starts
 * a stage through the battle view, ticks the scene in steps of 0.02 seconds and reads what the
 * widgets show. Unlike tests that refresh the HUD by hand, these expect the battle to reach it
 * through the screen's own wiring. Giving up opens the result, and its home button closes the
 * battle and calls back to the owner.
 */
#include <gtest/gtest.h>

#include <regex>

#include "BattleTestSupport.h"
#include "battle/BattleHudView.h"
#include "battle/BattleScreen.h"
#include "battle/DamageNumberLabel.h"
#include "battle/DamageText.h"
#include "battle/EnemyBehavior.h"
#include "battle/MoneyEffect.h"
#include "battle/ResultView.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

using namespace bw;
using namespace bw::test;
using Farcount::BigDouble;

namespace {

/// A main-like scene (camera and canvas) with the battle screen built into it.
struct ScreenFixture : ::testing::Test {
  // Owns the objects that the pointers below refer to, so those are valid only while the scene
  // lives.
  engine::Scene scene{"Main"};
  engine::Camera* camera = nullptr;
  BattleScreen* screen = nullptr;
  int homeOpened = 0;

  ScreenFixture() {
    // The clock and both databases are static and outlive a test. Replacing them before the screen
    // is built keeps progress from one test out of the next.
    ServerTime::UtcTime = DateTime::FromUnixSeconds(1'767'225'600);
    UserInfoDataBase::inst = std::make_shared<UserInfoDataBase>();
    UserBattleDataBase::inst = std::make_shared<UserBattleDataBase>();
    UserInfoDataBase::Inst().AddShowedTutoralNum(3);
    UserInfoDataBase::Inst().AddShowedTutoralNum(4);
    camera = &scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
    engine::GameObject& canvas = scene.CreateObject("MainCanvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>().Stretch();
    // The callback captures this fixture and counts how often the screen asks for home to be
    // opened.
    screen = &BuildBattleScreen(scene, canvas, [this] { ++homeOpened; });
  }
  BattleView& View() { return screen->Battle().View(); }
  BattleHudView& Hud() { return screen->Hud(); }
  void Start(BattleModeType mode = BattleModeType::Normal) {
    View().OnLoadBattleSystem(BattleSystemType::Adventure, mode, AreaType::Forest,
                              StageLevelType::Level1, 1);
  }
  // Each tick is 0.02 seconds, so 10 steps make 0.2 seconds and 70 make 1.4.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) scene.Tick(0.02f);
  }
  // The search includes inactive objects, since effects that have finished are hidden; the
  // ActiveSelf check then keeps only those on show.
  std::vector<MoneyEffect*> RisingEffects() {
    std::vector<MoneyEffect*> out;
    for (MoneyEffect* e : scene.FindComponents<MoneyEffect>(true)) {
      if (e->Object().ActiveSelf()) out.push_back(e);
    }
    return out;
  }
};

}  // namespace

TEST_F(ScreenFixture, BattleRunsOnTheHudWithTimerAndStageTexts) {
  EXPECT_FALSE(Hud().IsActive());
  Start();
  EXPECT_TRUE(Hud().IsActive());
  Step(10);
  const std::regex time("^[0-9]{2}\\.[0-9]{2}$");
  EXPECT_TRUE(std::regex_match(Hud().timeText->text, time)) << Hud().timeText->text;
  // Ten steps take 0.2 of the 30 seconds, which leaves 29.80.
  EXPECT_EQ(Hud().timeText->text, "29.80");
  EXPECT_EQ(Hud().stageText->text, "Forest 1 - 1");
  EXPECT_FALSE(Hud().waveText->Object().ActiveSelf());
  EXPECT_EQ(Hud().levelText->text, "Lv.1");
  EXPECT_EQ(Hud().mpText->text, "100.00%");
  EXPECT_FALSE(
      Hud().skillIconsRootTrans->Child(0).Child(1).GetComponent<engine::Text>()->text.empty());
}

TEST_F(ScreenFixture, ABossStageWearsItsMarkBesideTheStageText) {
  // The boss stage comes first, so the normal stage that follows on the same screen also proves
  // that the mark is taken away again.
  for (BattleModeType mode : {BattleModeType::Boss, BattleModeType::Normal}) {
    Start(mode);
    Step();
    ASSERT_TRUE(Hud().bossMark);
    EXPECT_EQ(Hud().bossMark->ActiveSelf(), mode == BattleModeType::Boss);
    View().OnGoHome();
  }
}

TEST_F(ScreenFixture, CameraShowsTheHeroAtTheLeftThirdAndTheWholeEnemyArea) {
  Start();
  const BattleConfig& config = TestConfig();
  const engine::Vec2 hero =
      camera->WorldToScreen({config.heroPosition.x, config.heroPosition.y, 0});
  // One third of a 1280 pixel wide screen is about 426.7.
  EXPECT_NEAR(hero.x, 1280.0f / 3.0f, 1.0f);
  // Takes the largest x with the smallest y of the creation area, its far lower corner, which must
  // stay 24 pixels clear of the right edge.
  const engine::Vec2 farSide =
      camera->WorldToScreen({config.enemyCreateAreaMax.x, config.enemyCreateAreaMin.y, 0});
  EXPECT_LT(farSide.x, 1280.0f - 24.0f);
  // The config gives the ground's centre and full height, so half the height is added to reach its
  // upper edge.
  const float groundTop = config.ground.center.y + config.ground.size.y * 0.5f;
  const engine::Vec2 ground = camera->WorldToScreen({0, groundTop, 0});
  EXPECT_NEAR(ground.y, 560.0f, 1.0f);  // above the slot bar
}

// The home garden is framed for the camera's own placement; a battle that goes home must
// hand it back, or the garden is drawn small in a corner of the screen.
TEST_F(ScreenFixture, GoingHomeGivesTheCameraBackItsPlacement) {
  camera->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
  const float size = camera->orthographicSize;
  // The second round would catch a battle that saved its own framing as the placement to restore.
  for (int round = 0; round < 2; ++round) {
    Start();
    // Makes sure the battle really changed the size; otherwise the restored value would prove
    // nothing.
    EXPECT_NE(camera->orthographicSize, size);
    Hud().giveupButton->Click();
    screen->Result().homeButton->Click();
    EXPECT_FLOAT_EQ(camera->orthographicSize, size) << "round " << round;
    EXPECT_FLOAT_EQ(camera->GetTransform().Position().x, 0.0f);
    EXPECT_FLOAT_EQ(camera->GetTransform().Position().y, 0.0f);
  }
}

TEST_F(ScreenFixture, MoneyGainsRiseOnePerStepAndHideThemselves) {
  Start();
  // Drops whatever is already queued, so that the first effect to rise is the one for Money1.
  View().moneyEffectDatas.clear();
  View().AddMoney(MoneyType::Money1, BigDouble(10.0));
  View().AddMoney(MoneyType::Forest1, BigDouble(1.0));
  Step();
  auto rising = RisingEffects();
  ASSERT_EQ(rising.size(), 1u);
  // The amount shown is three times the amount passed in: 10 becomes +30, and 1 becomes +3 further
  // down.
  EXPECT_EQ(rising[0]->Object().FindChild("Amount")->GetComponent<engine::Text>()->text, "+30");
  EXPECT_FALSE(rising[0]->Object().FindChild("Outline")->ActiveSelf());
  Step();
  rising = RisingEffects();
  ASSERT_EQ(rising.size(), 2u);
  // The one with the smaller age started later. Comparing ages avoids relying on the order of the
  // search.
  MoneyEffect* second = rising[0]->Age() < rising[1]->Age() ? rising[0] : rising[1];
  EXPECT_EQ(second->Object().FindChild("Amount")->GetComponent<engine::Text>()->text, "+3");
  EXPECT_TRUE(second->Object().FindChild("Outline")->ActiveSelf());
  // Even at the top of its rise a notice stays below the level panel.
  const engine::RectF screenRect{0, 0, 1280, 720};
  auto* panel = Hud().Object().FindChild("RootView")->FindChild("StatPanel");
  const float panelBottom =
      panel->GetComponent<engine::RectTransform>()->Compute(screenRect).Bottom();
  const engine::RectF root =
      Hud().moneyEffectRoot->GetComponent<engine::RectTransform>()->Compute(screenRect);
  // Screen y grows downwards, so the highest point of the rise is root.y minus rise, and it has to
  // be a larger y than the panel's lower edge.
  EXPECT_GT(root.y - second->rise, panelBottom);
  Step(70);
  EXPECT_TRUE(RisingEffects().empty());
}

// A hit's number is a HUD label drawn where the camera shows the enemy, with the hit's text
// and colour, and bigger for a critical hit.
TEST_F(ScreenFixture, DamageNumbersAreDrawnOverTheEnemyHit) {
  UserInfoDataBase::Inst().showDamageText = true;
  Start();
  Step();
  EnemyBehavior& enemy = *View().enemys.front();
  float sizes[2] = {0, 0};
  for (bool critical : {false, true}) {
    // Hides the number of the previous round, so that the search below can find only the new one.
    screen->Battle().Pool().InactiveAllGroup("DT");
    DamageInfo hit;
    hit.damage = BigDouble(1.0);
    // The text is handed over apart from the damage, which is 1 both times, so the label must show
    // this string and not format the damage itself.
    hit.damageText = critical ? "2.000a" : "7";
    hit.isCri = critical;
    enemy.OnTakeDamage(hit);
    // The label is checked after one more tick, while its rise is still small.
    Step();
    engine::GameObject* shown = nullptr;
    for (const auto& m : screen->Battle().Pool().GetMembers("DT")) {
      if (m && m->ActiveSelf()) shown = m.Get();
    }
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->GetComponent<DamageNumberLabel>(), nullptr);
    const engine::Text* label = shown->FindChild("Text")->GetComponent<engine::Text>();
    EXPECT_EQ(label->text, hit.damageText);
    const DamageText::Color c = critical ? DamageText::Cri_Color : DamageText::Normal_Color;
    EXPECT_FLOAT_EQ(label->color.r, c[0]);
    EXPECT_FLOAT_EQ(label->color.g, c[1]);
    sizes[critical ? 1 : 0] = label->fontSize;
    // On the canvas, above the enemy (within the number's small rise and random offset).
    const engine::RectF at = engine::FrameOf(*shown).Screen();
    const engine::Vec2 enemyAt = camera->WorldToScreen(enemy.GetTransform().Position());
    EXPECT_NEAR(at.x + at.w * 0.5f, enemyAt.x, 40.0f);
    // A smaller y is higher on the screen: the label's centre must lie above the enemy, but by
    // less than 200 pixels.
    EXPECT_LT(at.y + at.h * 0.5f, enemyAt.y);
    EXPECT_GT(at.y + at.h * 0.5f, enemyAt.y - 200.0f);
  }
  EXPECT_GT(sizes[1], sizes[0]);
}

TEST_F(ScreenFixture, GivingUpOpensTheResultAndHomeClosesTheBattle) {
  Start();
  Hud().giveupButton->Click();
  EXPECT_TRUE(screen->Result().IsActive());
  // After giving up, the result offers neither a retry nor a next stage, which leaves the home
  // button as the way on.
  EXPECT_FALSE(screen->Result().RetryShown());
  EXPECT_FALSE(screen->Result().NextShown());
  screen->Result().homeButton->Click();
  EXPECT_FALSE(screen->Result().IsActive());
  EXPECT_FALSE(Hud().IsActive());
  EXPECT_EQ(homeOpened, 1);
}

TEST_F(ScreenFixture, PressesOnTheFieldAimTheHero) {
  Start();
  auto* press = Hud().touchArea->GetComponent<engine::PointerClickHandler>();
  ASSERT_NE(press, nullptr);
  engine::PointerEventData e;
  e.position = {900, 400};
  press->OnPointerDown(e);
  const engine::Vec3 aim = screen->Battle().Hero().curTouchPosition;
  // The aim must be the world point under the press, so the expected value is worked out with the
  // same camera that frames the battle.
  const engine::Vec3 expected = camera->ScreenToWorld(e.position);
  EXPECT_NEAR(aim.x, expected.x, 1e-4);
  EXPECT_NEAR(aim.y, expected.y, 1e-4);
}
