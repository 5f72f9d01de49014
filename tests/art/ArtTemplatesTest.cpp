// Every packaged template loads and builds with the art components, and the templates the
// battle asks for have the clips, events, layers and children it relies on.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "battle/skills/SkillComponentKinds.h"
#include "data/art/ArtLibrary.h"
#include "data/art/ArtSprite.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateLibrary.h"

using namespace bw;
using namespace bw::engine;

namespace {

const char* const Areas[] = {"Forest", "Mine", "Desert", "Ruins", "Swamp", "Snow"};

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
      paths.push_back(std::filesystem::relative(e.path(), root).replace_extension().generic_string());
    }
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

bool HasEvent(const AnimationClip& clip, const std::string& name) {
  for (const auto& e : clip.events) {
    if (e.name == name) return true;
  }
  return false;
}

}  // namespace

TEST(ArtTemplates, EveryPackagedTemplateBuilds) {
  Templates t;
  const auto paths = AllTemplatePaths();
  ASSERT_GE(paths.size(), 6u * (6 + 6 + 3));
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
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
  std::vector<std::string> paths;
  for (const char* area : Areas) {
    for (int k = 1; k <= 6; ++k) paths.push_back("Enemys/" + std::string(area) + "/" + std::to_string(k));
    for (int b = 1; b <= 3; ++b) paths.push_back("Bosss/" + std::string(area) + "/" + std::to_string(b));
  }
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    GameObject& e = t.library.Instantiate(t.scene, path);
    EXPECT_EQ(e.Layer(), 8);
    auto* anim = e.GetComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    for (const char* clip : {"Idle", "Walk", "Hurt", "Death"}) EXPECT_NE(anim->FindClip(clip), nullptr) << clip;
    const AnimationClip* death = anim->FindClip("Death");
    ASSERT_NE(death, nullptr);
    EXPECT_TRUE(HasEvent(*death, "OnEndEventListener"));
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
      EXPECT_NEAR(box->Offset().y + box->Size().y * 0.5f, -2.0f, 1e-4f);
      EXPECT_GE(box->Size().x, 12.8f);  // wider than the view
      for (const char* layer : {"Sky", "Far", "Props", "Front"}) EXPECT_NE(map.FindChild(layer), nullptr) << layer;
      // Drawing order: sky behind far behind ground behind props; the front layer before characters.
      auto order = [&](const char* n) { return map.FindChild(n)->GetComponent<SpriteRenderer>()->sortingOrder; };
      EXPECT_LT(order("Sky"), order("Far"));
      EXPECT_LT(order("Far"), order("Ground"));
      EXPECT_LT(order("Ground"), order("Props"));
      EXPECT_GT(order("Front"), 50);
    }
  }
}

TEST(ArtTemplates, HeroModelCastsFromItsSecondChild) {
  Templates t;
  GameObject& hero = t.library.Instantiate(t.scene, "Polymorphs/1");
  ASSERT_GE(hero.ChildCount(), 2u);
  EXPECT_EQ(hero.Child(1).Name(), "CastPoint");
  auto* anim = hero.GetComponent<Animator>();
  ASSERT_NE(anim, nullptr);
  EXPECT_NE(anim->FindClip("Idle"), nullptr);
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
  for (int i = 0; i < 40; ++i) {
    t.scene.Tick(0.02f);
    seen.insert(art->Frame());
  }
  // The four walk frames all showed.
  for (int f = int(ArtFrameIndex::Walk1); f <= int(ArtFrameIndex::Walk4); ++f) EXPECT_TRUE(seen.count(f)) << f;
  ASSERT_TRUE(anim->Play("Death"));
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
  const size_t with = hero.FindChild("Body")->GetComponent<SpriteRenderer>()->parts.size();
  art->SetShowWeapons(false);
  const size_t without = hero.FindChild("Body")->GetComponent<SpriteRenderer>()->parts.size();
  EXPECT_LT(without + 5, with);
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
    EXPECT_EQ(art->Art().rfind("Magic/" + std::to_string(m), 0), 0u) << art->Art();
    const AnimationClip* effect = anim->FindClip("Effect");
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->frames.empty());
    if (GameObject* awakened = made.FindChild("AwakenedLook")) {
      ASSERT_NE(awakened->GetComponent<ArtSprite>(), nullptr);
      EXPECT_EQ(awakened->GetComponent<ArtSprite>()->Art(), "Magic/" + std::to_string(m) + "/Awakened");
    }
  }
}
