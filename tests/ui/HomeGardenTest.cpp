// The guild's companions in the home garden: each owned one stands as its own art, inside the
// screen and clear of every button, and plays its two idle frames.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "art/ArtSprite.h"
#include "engine/Geometry.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "tests/ui/HomeTestSupport.h"

namespace bw {
namespace {

constexpr int Companions = 8;

class HomeGardenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stage.EnsureCompanions(Companions, Companions);
    for (int i = 1; i <= Companions; ++i) {
      s.Profile().GetUpgradeData(UpgradeType::Fellow, i).level = 1;
      s.Profile().GetUpgradeData(UpgradeType::Animal, i).level = 1;
    }
    home.Open();
    s.DismissAll();
  }
  std::vector<engine::GameObject*> All() {
    std::vector<engine::GameObject*> all;
    for (auto& o : stage.fellowObjs) all.push_back(o.Get());
    for (auto& o : stage.animalObjs) all.push_back(o.Get());
    return all;
  }
  /// The figure's rectangle on the 1280x720 canvas under the home camera (100 canvas units a
  /// world unit, the origin at the centre, y down).
  static engine::RectF OnScreen(const engine::GameObject& o) {
    const auto* art = o.GetComponent<ArtSprite>();
    const engine::RectF b = art->Figure()->Bounds();
    const engine::Vec3 at = o.GetTransform().Position();
    const engine::Vec3 scale = o.GetTransform().LocalScale();
    constexpr float Units = engine::Reference_Height / (2.0f * 3.6f);
    return {engine::Reference_Width / 2.0f + Units * (at.x + b.x * scale.x),
            engine::Reference_Height / 2.0f - Units * (at.y + (b.y + b.h) * scale.y),
            Units * b.w * scale.x, Units * b.h * scale.y};
  }

  test::HomeScene s;
  HomeView& home = *s.home;
  HomeStage& stage = *home.homeStage;
};

TEST_F(HomeGardenTest, EveryCompanionStandsAsItsOwnArtInsideTheScreenAndClearOfTheButtons) {
  std::vector<engine::RectF> buttons;
  for (const engine::Button* button : home.Object().GetComponentsInChildren<engine::Button>())
    buttons.push_back(engine::FrameOf(button->Object()).Screen());
  ASSERT_GT(buttons.size(), 8u);
  for (int i = 0; i < Companions; ++i) {
    for (bool animal : {false, true}) {
      engine::GameObject* o = (animal ? stage.animalObjs : stage.fellowObjs)[i].Get();
      const std::string key = (animal ? "Animal/" : "Fellow/") + std::to_string(i + 1);
      ASSERT_TRUE(o->ActiveSelf()) << key;
      const auto* art = o->GetComponent<ArtSprite>();
      ASSERT_NE(art, nullptr) << key;
      EXPECT_EQ(art->Art(), key);
      const engine::RectF r = OnScreen(*o);
      EXPECT_GE(r.x, 24.0f) << key;
      EXPECT_LE(r.Right(), engine::Reference_Width - 24.0f) << key;
      for (const engine::RectF& b : buttons) {
        const engine::RectF overlap = r.Intersect(b);
        EXPECT_TRUE(overlap.w == 0.0f || overlap.h == 0.0f)
            << key << " is under a button at " << b.x << "," << b.y;
      }
    }
  }
}

TEST_F(HomeGardenTest, CompanionsPlayTheirTwoIdleFramesOutOfStep) {
  std::vector<std::set<int>> seen(All().size());
  std::set<std::vector<int>> moments;
  for (int step = 0; step < 120; ++step) {
    s.ui.scene.Tick(1.0f / 60);
    std::vector<int> now;
    const auto all = All();
    for (size_t i = 0; i < all.size(); ++i) {
      const int frame = all[i]->GetComponent<ArtSprite>()->Frame();
      seen[i].insert(frame);
      now.push_back(frame);
    }
    moments.insert(now);
  }
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], (std::set<int>{0, 1})) << i;
  // Not all in unison: some moment shows companions on different frames.
  bool mixed = false;
  for (const auto& m : moments) mixed = mixed || std::set<int>(m.begin(), m.end()).size() > 1;
  EXPECT_TRUE(mixed);
}

TEST_F(HomeGardenTest, ACompanionIsFoundByItsNumberWhateverTheSavedOrder) {
  // Saved out of order: fellow 5 first, then fellow 2 at level 0, then fellow 3.
  auto& list = s.Profile().GetUpgradeDataList(UpgradeType::Fellow);
  list.Clear();
  list.Add({5, 1});
  list.Add({2, 0});
  list.Add({3, 2});
  home.RefreshView();
  for (int i = 0; i < Companions; ++i)
    EXPECT_EQ(stage.fellowObjs[i]->ActiveSelf(), i + 1 == 5 || i + 1 == 3) << "fellow " << i + 1;
}

}  // namespace
}  // namespace bw
