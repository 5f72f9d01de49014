// The hero's forms: every form and portal form has a model built from its own art with the
// hero's frames, clips and cast point, each looks different from every other, and each has an
// icon.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "art/ArtLibrary.h"
#include "art/ArtRaster.h"
#include "art/ArtSprite.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateLibrary.h"

using namespace bw;
using namespace bw::engine;

namespace {

uint32_t Rgba(const Color& c) {
  auto b = [](float v) { return static_cast<uint32_t>(v * 255.0f + 0.5f); };
  return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | b(c.a);
}

TEST(FormArt, EveryFormWearsItsOwnLookOnTheHerosModel) {
  ComponentRegistry registry;
  registry.RegisterEngineKinds();
  RegisterArtComponents(registry);
  TemplateLibrary library{TemplateLibrary::DefaultRoot(), registry};
  Scene scene{"Forms"};
  std::set<std::vector<uint32_t>> looks;
  int forms = 0;
  for (const auto& [folder, family, count] :
       {std::tuple{"Polymorphs/", "Polymorph", 35},
        std::tuple{"PortalPolymorphs/", "PortalPolymorph", 32}}) {
    for (int n = 1; n <= count; ++n, ++forms) {
      const std::string path = folder + std::to_string(n);
      SCOPED_TRACE(path);
      GameObject& model = library.Instantiate(scene, path);
      ASSERT_GE(model.ChildCount(), 2u);
      EXPECT_EQ(model.Child(1).Name(), "CastPoint");
      auto* anim = model.GetComponent<Animator>();
      ASSERT_NE(anim, nullptr);
      for (const char* clip : {"Idle", "Attack", "Attack1", "Attack2", "Attack3"})
        EXPECT_NE(anim->FindClip(clip), nullptr) << clip;
      auto* art = model.Child(0).GetComponent<ArtSprite>();
      ASSERT_NE(art, nullptr);
      // Form 1 is the wizard himself; every other form draws its own entry.
      const std::string key = std::string(family) + "/" + std::to_string(n);
      EXPECT_EQ(art->Art(), std::string(folder) == "Polymorphs/" && n == 1 ? "Hero" : key);
      ASSERT_TRUE(art->Figure());
      EXPECT_EQ(art->Figure()->FrameCount(), 16);
      std::vector<uint32_t> look;
      for (const SpritePart& p : art->Figure()->BuildFrame(0)) look.push_back(Rgba(p.color));
      look.push_back(static_cast<uint32_t>(art->Figure()->BuildFrame(0).size()));
      looks.insert(look);
      const auto icon = PaintArtIcon(std::string(family) + "_" + std::to_string(n), 64);
      EXPECT_TRUE(icon.has_value()) << "icon";
    }
  }
  EXPECT_EQ(looks.size(), static_cast<size_t>(forms)) << "each form looks different";
}

}  // namespace
