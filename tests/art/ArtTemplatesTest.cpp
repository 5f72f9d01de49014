// Every packaged template loads and builds with the art components, and the templates the
// battle asks for have the clips, events, layers and children it relies on.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "art/ArtLibrary.h"
#include "art/ArtSprite.h"
#include "battle/BattleConfig.h"
#include "battle/BattleScreen.h"
#include "battle/skills/SkillComponentKinds.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateLibrary.h"

using namespace bw;
using namespace bw::engine;

namespace {

// The folder names used in template paths such as "Enemys/Forest/1"; the tests below walk all
// seven.
const char* const Areas[] = {"Forest", "Mine", "Desert",          "Ruins",
                             "Swamp",  "Snow", "DevildomInvasion"};

// Members are built in the order they are declared, so registry must stay above library, which
// takes it in its initialiser. The kinds are registered in the constructor body, so they are all
// known before a test can instantiate a template.
struct Templates {
  ComponentRegistry registry;
  TemplateLibrary library{TemplateLibrary::DefaultRoot(), registry};
  Scene scene{"ArtTemplates"};
  Templates() {
    registry.RegisterEngineKinds();
    RegisterArtComponents(registry);
    RegisterSkillKinds(registry);  // the magics' templates live beside the art's
  }
};

std::vector<std::string> AllTemplatePaths() {
  std::vector<std::string> paths;
  const auto root = TemplateLibrary::DefaultRoot();
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    if (e.is_regular_file() && e.path().extension() == ".json") {
      // Gives the path in the form Instantiate takes: relative to the root, without extension and
      // with forward slashes, so Enemys/Forest/1.json becomes "Enemys/Forest/1".
      paths.push_back(
          std::filesystem::relative(e.path(), root).replace_extension().generic_string());
    }
  }
  // Directory iteration has no fixed order; sorting keeps runs and their failure messages
  // comparable.
  std::sort(paths.begin(), paths.end());
  return paths;
}

bool HasEvent(const AnimationClip& clip, const std::string& name) {
  for (const auto& e : clip.events) {
    if (e.name == name) return true;
  }
  return false;
}

/// Whether `p` lies inside the closed outline `poly` (crossing count).
bool Inside(const std::vector<Vec2>& poly, Vec2 p) {
  // Each edge that crosses the height of p to its right flips the answer, so an odd number of
  // crossings means inside. In a square from (0,0) to (2,2), the point (1,1) has the edge at x = 2
  // to its right and the one at x = 0 to its left: one flip, inside.
  bool in = false;
  // Starting j at the last point adds the edge that closes the outline. For an empty outline the
  // subtraction wraps, but the loop body never runs and the answer is false.
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2 a = poly[i], b = poly[j];
    // The first test is true only when the two ends lie on different sides of p's height. That
    // rules out horizontal edges, so the division cannot be by zero, and it counts a corner shared
    // by two edges correctly.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

}  // namespace

TEST(ArtTemplates, EveryPackagedTemplateBuilds) {
  Templates t;
  const auto paths = AllTemplatePaths();
  // A lower bound of 90 templates, so that a wrong or nearly empty root folder cannot pass.
  ASSERT_GE(paths.size(), 6u * (6 + 6 + 3));
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    // Stays null when Instantiate throws. The expectation is not fatal, so the loop moves on and
    // one run reports all broken templates.
    GameObject* made = nullptr;
    EXPECT_NO_THROW(made = &t.library.Instantiate(t.scene, path));
    if (made == nullptr) continue;
    // Every art component found its figure and filled its sprite.
    for (ArtSprite* art : made->GetComponentsInChildren<ArtSprite>(true)) {
      ASSERT_NE(art->Figure(), nullptr);
      EXPECT_FALSE(art->Object().GetComponent<SpriteRenderer>()->parts.empty()) << art->Art();
    }
  }
}

TEST(ArtTemplates, EnemiesAndBossesHaveTheBattleClipsAndColliders) {
  Templates t;
  // Seven areas with six enemies and three bosses each make 63 templates, all held to the same
  // rules.
  std::vector<std::string> paths;
  for (const char* area : Areas) {
    for (int k = 1; k <= 6; ++k)
      paths.push_back("Enemys/" + std::string(area) + "/" + std::to_string(k));
    for (int b = 1; b <= 3; ++b)
      paths.push_back("Bosss/" + std::string(area) + "/" + std::to_string(b));
  }
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    GameObject& e = t.library.Instantiate(t.scene, path);
    // The root, the hit box and, in the map test, the ground are on layers 8, 9 and 10. Changing a
    // number in the templates means changing it here as well.
    EXPECT_EQ(e.Layer(), 8);
    auto* anim = e.GetComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    for (const char* clip : {"Idle", "Walk", "Hurt", "Death"})
      EXPECT_NE(anim->FindClip(clip), nullptr) << clip;
    const AnimationClip* death = anim->FindClip("Death");
    ASSERT_NE(death, nullptr);
    EXPECT_TRUE(HasEvent(*death, "OnEndEventListener"));
    // Death has to play once; a looping clip would pass its end event again and again.
    EXPECT_FALSE(death->loop);
    EXPECT_NE(e.GetComponent<BoxCollider2D>(), nullptr);
    GameObject* hit = e.FindChild("HitBox");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Layer(), 9);
    auto* box = hit->GetComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_NE(e.FindChild("Body"), nullptr);
  }
}

TEST(ArtTemplates, MapsHaveTheGroundAtTheDocumentedLine) {
  Templates t;
  for (const char* area : Areas) {
    for (int m = 1; m <= 6; ++m) {
      const std::string path = "Maps/" + std::string(area) + "/" + std::to_string(m);
      SCOPED_TRACE(path);
      GameObject& map = t.library.Instantiate(t.scene, path);
      GameObject* ground = map.FindChild("Ground");
      ASSERT_NE(ground, nullptr);
      EXPECT_EQ(ground->Layer(), 10);
      auto* box = ground->GetComponent<BoxCollider2D>();
      ASSERT_NE(box, nullptr);
      // Offset plus half the height is the top edge of the box, which must be at -2: a box 2 high
      // needs an offset of -3.
      EXPECT_NEAR(box->Offset().y + box->Size().y * 0.5f, -2.0f, 1e-4f);
      EXPECT_GE(box->Size().x, 12.8f);  // wider than the view
      for (const char* layer : {"Sky", "Far", "Props", "Front"})
        EXPECT_NE(map.FindChild(layer), nullptr) << layer;
      // Drawing order: sky behind far behind ground behind props; the front layer before
      // characters.
      auto order = [&](const char* n) {
        return map.FindChild(n)->GetComponent<SpriteRenderer>()->sortingOrder;
      };
      EXPECT_LT(order("Sky"), order("Far"));
      EXPECT_LT(order("Far"), order("Ground"));
      EXPECT_LT(order("Ground"), order("Props"));
      EXPECT_GT(order("Front"), 50);
    }
  }
}

TEST(ArtTemplates, MapsCoverTheWholeBattleCameraView) {
  // The battle camera frames the field from the scene values; the canvas is always the 16:9
  // reference (stretched or with bars in other windows), so this one rectangle is all any
  // window shows. Every point of it must be painted by an opaque part of some map layer, or
  // the camera's clear colour shows through as a dark strip.
  std::string error;
  std::optional<BattleConfig> config = BattleConfig::LoadFile(BattleConfig::DefaultPath(), &error);
  ASSERT_TRUE(config) << error;
  // The view comes from the battle's own FrameField and the shipped config, so a change to the
  // camera framing is checked against the maps without editing this test.
  const BattleCameraFrame frame = BattleScreen::FrameField(*config);
  Templates t;
  GameObject& eye = t.scene.CreateObject("Eye");
  eye.GetTransform().SetPosition({frame.center.x, frame.center.y, 0.0f});
  auto& camera = eye.AddComponent<Camera>();
  camera.orthographicSize = frame.orthographicSize;
  // The rectangle that this camera shows in world units, from the centre and orthographic size set
  // above.
  const RectF view = camera.WorldBounds();
  ASSERT_GT(view.w, 12.8f);  // wider than the old 16-unit art needed to be checked against
  for (const char* area : Areas) {
    for (int m = 1; m <= 6; ++m) {
      const std::string path = "Maps/" + std::string(area) + "/" + std::to_string(m);
      SCOPED_TRACE(path);
      GameObject& map = t.library.Instantiate(t.scene, path);
      std::vector<std::vector<Vec2>> opaque;
      for (SpriteRenderer* s : map.GetComponentsInChildren<SpriteRenderer>(true)) {
        const Vec3 at = s->GetTransform().Position();
        for (const auto& part : s->parts) {
          // A translucent part lets the clear colour through, and a line has no area to test, so
          // neither counts as cover.
          if (part.color.a < 0.99f || part.shape == SpriteShape::Line) continue;
          std::vector<Vec2> outline = PartPoints(part);
          // Moves the outline to the layer's place in the world. Only the position is added, so
          // the check fits layers that are neither rotated nor scaled.
          for (Vec2& q : outline) q = {q.x + at.x, q.y + at.y};
          opaque.push_back(std::move(outline));
        }
      }
      int holes = 0;
      Vec2 first;
      // The grid has 65 by 37 points, 2405 in all, because both loops include their last step and
      // so test the far edges of the view too.
      constexpr int Steps_X = 64, Steps_Y = 36;
      for (int i = 0; i <= Steps_X; ++i) {
        for (int j = 0; j <= Steps_Y; ++j) {
          const Vec2 p{view.x + view.w * float(i) / Steps_X, view.y + view.h * float(j) / Steps_Y};
          bool covered = false;
          // One outline that contains the point is enough; a point on a seam that no outline
          // contains counts as a hole.
          for (const auto& poly : opaque) {
            if (Inside(poly, p)) {
              covered = true;
              break;
            }
          }
          // For a covered point the increment is skipped. Otherwise each hole is counted, but only
          // the first is kept for the message.
          if (!covered && holes++ == 0) first = p;
        }
      }
      EXPECT_EQ(holes, 0) << "first uncovered point (" << first.x << ", " << first.y
                          << ") of the view x " << view.x << ".." << view.x + view.w << ", y "
                          << view.y << ".." << view.y + view.h;
    }
  }
}

TEST(ArtTemplates, ServantsShowTheirOwnArtAndThrowFromTheOrbPose) {
  std::string error;
  std::optional<BattleConfig> config = BattleConfig::LoadFile(BattleConfig::DefaultPath(), &error);
  ASSERT_TRUE(config) << error;
  Templates t;
  // A set keeps equal colour lists once, so its size at the end is the number of servants that can
  // be told apart by colour alone.
  std::set<std::vector<uint32_t>> looks;  // the colours of each servant's standing frame
  for (int n = 1; n <= 42; ++n) {
    const std::string path = "Servants/" + std::to_string(n);
    SCOPED_TRACE(path);
    GameObject& s = t.library.Instantiate(t.scene, path);
    EXPECT_EQ(s.Layer(), config->servantLayer);
    ASSERT_NE(s.GetComponent<BoxCollider2D>(), nullptr);
    auto* anim = s.GetComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    GameObject* body = s.FindChild("Body");
    ASSERT_NE(body, nullptr);
    auto* art = body->GetComponent<ArtSprite>();
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->Art(), "Servant/" + std::to_string(n));
    for (const char* clip : {"Idle", "Walk"}) {
      const AnimationClip* c = anim->FindClip(clip);
      ASSERT_NE(c, nullptr) << clip;
      EXPECT_TRUE(c->loop) << clip;
    }
    const AnimationClip* attack = anim->FindClip("Attack");
    ASSERT_NE(attack, nullptr);
    ASSERT_EQ(attack->events.size(), 1u);
    EXPECT_EQ(attack->events[0].name, "OnThrowDamageEventListener");
    // The clip's event and the config's throw time must agree, and so must the clip's length and
    // the configured one; changing one side alone breaks this.
    EXPECT_NEAR(attack->events[0].time, config->servantThrowFrame, 1e-4f);
    EXPECT_NEAR(attack->length, config->servantAnimations.at("Attack"), 1e-4f);

    // Idle bobs between two frames.
    ASSERT_TRUE(anim->Play("Idle"));
    // Sixty ticks of 0.02 make 1.2 seconds, in which both idle frames must show and no other may.
    std::set<int> idle;
    for (int i = 0; i < 60; ++i) {
      t.scene.Tick(0.02f);
      idle.insert(art->Frame());
    }
    EXPECT_EQ(idle, (std::set<int>{int(ArtFrameIndex::Idle1), int(ArtFrameIndex::Idle2)}));
    // Taken while the servant idles, this is the number of parts without the orb; the attack below
    // is measured against it.
    const size_t standing = body->GetComponent<SpriteRenderer>()->parts.size();
    std::vector<uint32_t> look;
    for (const auto& p : body->GetComponent<SpriteRenderer>()->parts) {
      // Packs red, green, blue and alpha into one number, red highest: opaque pure red becomes
      // 0xff0000ff. The order of the parts matters in the comparison.
      look.push_back(uint32_t(ToByte(p.color.r)) << 24 | uint32_t(ToByte(p.color.g)) << 16 |
                     uint32_t(ToByte(p.color.b)) << 8 | ToByte(p.color.a));
    }
    looks.insert(look);

    // The attack holds the mana orb over the head until the throw, then the orb has left.
    ASSERT_TRUE(anim->Play("Attack"));
    size_t holding = 0, thrown = 0;
    // The steps close to the throw are left out, as the frame may change a tick early or late
    // there. With a throw at 0.5, holding would take steps starting before 0.45 and thrown those
    // after 0.53. The loop runs 0.1 past the throw so that the second group has samples.
    for (float time = 0.0f; time < config->servantThrowFrame + 0.1f; time += 0.02f) {
      t.scene.Tick(0.02f);
      const size_t parts = body->GetComponent<SpriteRenderer>()->parts.size();
      // Keeps the highest count, since the orb need not show from the first frame of the attack;
      // thrown keeps the latest count instead.
      if (time + 0.02f < config->servantThrowFrame - 0.03f) holding = std::max(holding, parts);
      if (time > config->servantThrowFrame + 0.03f) thrown = parts;
    }
    EXPECT_GT(holding, standing) << "the orb shows while the throw is prepared";
    EXPECT_EQ(thrown, standing) << "the orb is gone once the bullet leaves";
  }
  EXPECT_EQ(looks.size(), 42u) << "each servant looks different";
}

TEST(ArtTemplates, HeroModelCastsFromItsSecondChild) {
  Templates t;
  GameObject& hero = t.library.Instantiate(t.scene, "Polymorphs/1");
  // Checked first, because the next line reads the child at index 1. The position among the
  // children matters here, not just the name, so CastPoint must stay second.
  ASSERT_GE(hero.ChildCount(), 2u);
  EXPECT_EQ(hero.Child(1).Name(), "CastPoint");
  auto* anim = hero.GetComponent<Animator>();
  ASSERT_NE(anim, nullptr);
  EXPECT_NE(anim->FindClip("Idle"), nullptr);
  // The plain attack and its three variants must each carry the throw event, whichever of them is
  // played.
  for (const char* clip : {"Attack", "Attack1", "Attack2", "Attack3"}) {
    const AnimationClip* c = anim->FindClip(clip);
    ASSERT_NE(c, nullptr) << clip;
    EXPECT_TRUE(HasEvent(*c, "OnThrowSkillEvent")) << clip;
  }
}

TEST(ArtTemplates, BodyFollowsTheAnimatorFrameTrack) {
  Templates t;
  GameObject& e = t.library.Instantiate(t.scene, "Enemys/Forest/3");
  auto* anim = e.GetComponent<Animator>();
  auto* art = e.FindChild("Body")->GetComponent<ArtSprite>();
  ASSERT_TRUE(anim && art);
  ASSERT_TRUE(anim->Play("Walk"));
  std::set<int> seen;
  // Forty ticks are 0.8 seconds, which has to be long enough for all four walk frames. The check
  // after the loop counts from Walk1 to Walk4, so those values must stay next to each other in the
  // enum.
  for (int i = 0; i < 40; ++i) {
    t.scene.Tick(0.02f);
    seen.insert(art->Frame());
  }
  // The four walk frames all showed.
  for (int f = int(ArtFrameIndex::Walk1); f <= int(ArtFrameIndex::Walk4); ++f)
    EXPECT_TRUE(seen.count(f)) << f;
  ASSERT_TRUE(anim->Play("Death"));
  // Another 0.8 seconds, enough for the death clip to reach its last frame, where the figure must
  // then stay.
  for (int i = 0; i < 40; ++i) t.scene.Tick(0.02f);
  EXPECT_EQ(art->Frame(), int(ArtFrameIndex::Dead3));
  // The death frame fades the figure.
  const auto& parts = e.FindChild("Body")->GetComponent<SpriteRenderer>()->parts;
  for (const auto& p : parts) EXPECT_LT(p.color.a, 0.5f);
}

TEST(ArtTemplates, WeaponSwitchHidesStaffAndSword) {
  Templates t;
  GameObject& hero = t.library.Instantiate(t.scene, "Polymorphs/1");
  auto* art = hero.FindChild("Body")->GetComponent<ArtSprite>();
  // Counted before the switch. No tick follows SetShowWeapons, so the sprite's parts must be
  // rebuilt within that call.
  const size_t with = hero.FindChild("Body")->GetComponent<SpriteRenderer>()->parts.size();
  art->SetShowWeapons(false);
  const size_t without = hero.FindChild("Body")->GetComponent<SpriteRenderer>()->parts.size();
  // At least six parts must go: with 20 before, at most 14 may be left. Adding on the left avoids
  // a subtraction that would wrap for unsigned counts.
  EXPECT_LT(without + 5, with);
  // Guards the other side: the body itself must still be drawn.
  EXPECT_GT(without, 10u);
}

TEST(ArtTemplates, MagicsDrawTheirArtEntriesOnTheirAnimatedPart) {
  Templates t;
  for (int m = 1; m <= 10; ++m) {
    SCOPED_TRACE(m);
    GameObject& made = t.library.Instantiate(t.scene, "Skills/" + std::to_string(m));
    // The animated part shows the magic and follows its clips' frames.
    Animator* anim = made.GetComponentInChildren<Animator>(true);
    ASSERT_NE(anim, nullptr);
    ArtSprite* art = anim->Object().GetComponent<ArtSprite>();
    ASSERT_NE(art, nullptr);
    // Searching backwards from position 0 matches only at the very start, so this is a prefix test
    // and the art name may go on after the number.
    EXPECT_EQ(art->Art().rfind("Magic/" + std::to_string(m), 0), 0u) << art->Art();
    const AnimationClip* effect = anim->FindClip("Effect");
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->frames.empty());
    // The awakened look is optional: a magic without that child passes, but one that has it must
    // show the matching art entry.
    if (GameObject* awakened = made.FindChild("AwakenedLook")) {
      ASSERT_NE(awakened->GetComponent<ArtSprite>(), nullptr);
      EXPECT_EQ(awakened->GetComponent<ArtSprite>()->Art(),
                "Magic/" + std::to_string(m) + "/Awakened");
    }
  }
}
