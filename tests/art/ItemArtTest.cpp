// The item art: every staff, sword, artifact, their portal kinds and every equipment part the
// data names has a picture; tiers read apart; portal kinds carry the rift colours; the hero's
// weapon mounts hold the equipped items.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "art/ArtLibrary.h"
#include "art/ArtRaster.h"
#include "art/ArtSprite.h"
#include "art/ArtWeaponLook.h"
#include "core/EnumTraits.h"
#include "engine/AssetRoot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"

using namespace bw;
using engine::Color;

namespace {

struct Kind {
  UpgradeType type;
  int count;
};
constexpr Kind Kinds[] = {{UpgradeType::Staff, 50},        {UpgradeType::Sword, 50},
                          {UpgradeType::Artifact, 15},     {UpgradeType::PortalStaff, 170},
                          {UpgradeType::PortalSword, 102}, {UpgradeType::PortalArtifact, 10}};
constexpr int Tiers = 6;

std::string IconName(UpgradeType type, int idx) {
  return EnumName(type) + "_" + std::to_string(idx);
}

bool IsPortal(UpgradeType type) {
  return type == UpgradeType::PortalStaff || type == UpgradeType::PortalSword ||
         type == UpgradeType::PortalArtifact;
}

/// The icon fields of both equipment data files.
std::vector<std::string> EquipmentIconNames() {
  std::vector<std::string> names;
  for (const char* file : {"data/equipment_sets.json", "data/portal_equipment_sets.json"}) {
    std::ifstream in(engine::AssetPath(file));
    const nlohmann::json data = nlohmann::json::parse(in);
    for (const auto& set : data.at("Items"))
      for (const auto& part : set.at("equipmentDatas"))
        names.push_back(part.at("icon").get<std::string>());
  }
  return names;
}

int OpaquePixels(const engine::Bitmap& b) {
  int n = 0;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) n += b.At(x, y).a > 200 ? 1 : 0;
  return n;
}

/// The dominant colour: the mean of the most frequent colour bin among the opaque pixels,
/// leaving out the dark outline every item shares.
std::array<double, 3> DominantColour(const engine::Bitmap& b) {
  std::map<int, std::pair<int, std::array<double, 3>>> bins;
  for (int y = 0; y < b.Height(); ++y) {
    for (int x = 0; x < b.Width(); ++x) {
      const auto p = b.At(x, y);
      if (p.a < 200 || std::abs(p.r - 0x1f) + std::abs(p.g - 0x1b) + std::abs(p.b - 0x2e) < 60)
        continue;
      auto& [n, sum] = bins[(p.r / 32) * 64 + (p.g / 32) * 8 + p.b / 32];
      ++n;
      sum[0] += p.r;
      sum[1] += p.g;
      sum[2] += p.b;
    }
  }
  std::pair<int, std::array<double, 3>> best{};
  for (const auto& [key, bin] : bins)
    if (bin.first > best.first) best = bin;
  for (double& v : best.second) v /= std::max(1, best.first);
  return best.second;
}

double Distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                   (a[2] - b[2]) * (a[2] - b[2]));
}

/// The first item of each tier (item n of N is in tier (n - 1) * 6 / N).
std::vector<int> TierStarts(int count) {
  std::vector<int> starts;
  for (int t = 0; t < Tiers; ++t) starts.push_back((t * count + Tiers - 1) / Tiers + 1);
  return starts;
}

/// A part filled in a strong violet or teal (the rift's hues).
bool HasRiftHue(const ArtFigure& f) {
  for (const ArtPart& p : f.parts) {
    const Color c = p.part.color;
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    if (hi - lo < 0.3f) continue;
    const bool teal = c.g > c.r + 0.3f && c.b > c.r + 0.3f;
    const bool violet = c.b > c.g + 0.3f && c.r > c.g + 0.1f;
    if (teal || violet) return true;
  }
  return false;
}

bool HasColour(const ArtFigure& f, Color c) {
  for (const ArtPart& p : f.parts) {
    const Color q = p.part.color;
    if (std::fabs(q.r - c.r) + std::fabs(q.g - c.g) + std::fabs(q.b - c.b) < 0.02f) return true;
  }
  return false;
}

}  // namespace

TEST(ItemArt, EveryItemAndEquipmentIconPaintsAPicture) {
  ArtLibrary lib;
  std::vector<std::string> names;
  for (const Kind& k : Kinds)
    for (int i = 1; i <= k.count; ++i) names.push_back(IconName(k.type, i));
  const std::vector<std::string> equipment = EquipmentIconNames();
  ASSERT_EQ(equipment.size(), 193u);
  names.insert(names.end(), equipment.begin(), equipment.end());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    auto icon = PaintArtIcon(name, 32, lib);
    ASSERT_TRUE(icon.has_value());
    EXPECT_GT(OpaquePixels(*icon), 60);  // a picture, not a speck
    EXPECT_EQ(icon->At(0, 0).a, 0);      // on a clear ground
  }
  // Numbers past the end of a family have no art.
  for (const char* missing : {"Staff_0", "Staff_51", "PortalStaff_171", "PortalArtifact_11"})
    EXPECT_FALSE(lib.Has(std::string("Icon/") + missing)) << missing;
}

TEST(ItemArt, PaintingIsDeterministic) {
  ArtLibrary a, b;
  for (const char* name : {"Staff_50", "PortalSword_77", "Equipment/Snow3/Ring"}) {
    SCOPED_TRACE(name);
    auto first = PaintArtIcon(name, 96, a), again = PaintArtIcon(name, 96, a),
         other = PaintArtIcon(name, 96, b);
    ASSERT_TRUE(first && again && other);
    EXPECT_TRUE(first->Bytes() == again->Bytes());
    EXPECT_TRUE(first->Bytes() == other->Bytes());
  }
}

TEST(ItemArt, AdjacentTiersDifferInColourAndGems) {
  ArtLibrary lib;
  for (const Kind& k : Kinds) {
    const std::vector<int> starts = TierStarts(k.count);
    for (int t = 1; t < Tiers; ++t) {
      const std::string lower = IconName(k.type, starts[t - 1]),
                        upper = IconName(k.type, starts[t]);
      SCOPED_TRACE(lower + " -> " + upper);
      auto a = PaintArtIcon(lower, 64, lib), b = PaintArtIcon(upper, 64, lib);
      ASSERT_TRUE(a && b);
      EXPECT_GT(Distance(DominantColour(*a), DominantColour(*b)), 40.0);
      // The same shape family, with more gems (and the glow at the top).
      EXPECT_GT(lib.Get("Icon/" + upper)->parts.size(), lib.Get("Icon/" + lower)->parts.size());
    }
  }
}

TEST(ItemArt, PortalKindsCarryTheRiftColours) {
  ArtLibrary lib;
  const Color violet = Color::Rgb8(0x9a, 0x5a, 0xe8), teal = Color::Rgb8(0x2e, 0xc4, 0xb6);
  for (const Kind& k : Kinds) {
    for (int i = 1; i <= k.count; ++i) {
      const std::string name = IconName(k.type, i);
      SCOPED_TRACE(name);
      auto fig = lib.Get("Icon/" + name);
      if (IsPortal(k.type)) {
        EXPECT_TRUE(HasRiftHue(*fig));
      } else {
        EXPECT_FALSE(HasColour(*fig, violet) || HasColour(*fig, teal));
      }
    }
  }
}

TEST(ItemArt, TheHeroHoldsTheEquippedItemsOnItsMounts) {
  ArtLibrary lib;
  auto hero = lib.Get("Hero");
  ASSERT_EQ(hero->weaponMounts.count("staff"), 1u);
  ASSERT_EQ(hero->weaponMounts.count("sword"), 1u);
  auto staff = lib.Get("Icon/PortalStaff_170");
  auto shown = ApplyWeaponLook(
      hero, ArtWeaponLook::Of(UpgradeType::PortalStaff, 170, UpgradeType::Sword, 1), lib);
  ASSERT_NE(shown, hero);
  // The staff parts are the item's, in the front arm, reaching the mount's tip.
  size_t staffParts = 0;
  float top = -1e9f;
  for (const ArtPart& p : shown->parts) {
    if (p.weaponKind != "staff") continue;
    ++staffParts;
    EXPECT_EQ(p.group, "armF");
    EXPECT_TRUE(p.weapon);
    for (auto v : PartPoints(p.part)) top = std::max(top, v.y);
  }
  EXPECT_EQ(staffParts, staff->parts.size());
  EXPECT_NEAR(top, hero->weaponMounts.at("staff").tip.y, 0.25f);
  // The body parts stay; the weapon switch still hides the held items.
  EXPECT_EQ(shown->BuildFrame(0, false).size(), hero->BuildFrame(0, false).size());
  // Unknown items and families not held keep the hero's own weapons.
  EXPECT_EQ(
      ApplyWeaponLook(hero, ArtWeaponLook::Of(UpgradeType::Staff, 999, UpgradeType::Magic, 1), lib),
      hero);
}

TEST(ItemArt, EveryFormOfTheHeroHoldsTheEquippedItems) {
  ArtLibrary lib;
  const ArtWeaponLook look = ArtWeaponLook::Of(UpgradeType::Staff, 50, UpgradeType::Sword, 50);
  int forms = 0;
  for (const std::string& key : lib.Keys()) {
    if (!key.starts_with("Polymorph/") && !key.starts_with("PortalPolymorph/")) continue;
    SCOPED_TRACE(key);
    ++forms;
    auto form = lib.Get(key);
    auto shown = ApplyWeaponLook(form, look, lib);
    EXPECT_NE(shown, form);
    int staff = 0, sword = 0;
    for (const ArtPart& p : shown->parts) {
      staff += p.weaponKind == "staff" ? 1 : 0;
      sword += p.weaponKind == "sword" ? 1 : 0;
    }
    EXPECT_EQ(staff, int(lib.Get("Icon/Staff_50")->parts.size()));
    EXPECT_EQ(sword, int(lib.Get("Icon/Sword_50")->parts.size()));
  }
  EXPECT_GT(forms, 0);
}

TEST(ItemArt, ArtSpriteKeepsTheWeaponLookAcrossFigureChanges) {
  engine::Scene scene("Items");
  auto& art = scene.CreateObject("Hero").AddComponent<ArtSprite>();
  ArtLibrary& lib = ArtLibrary::Global();
  art.SetFigure("Hero", lib.Get("Hero"));
  art.SetWeaponLook(UpgradeType::Staff, 50, UpgradeType::PortalSword, 102);
  EXPECT_EQ(art.WeaponLook().staff, "Icon/Staff_50");
  EXPECT_EQ(art.WeaponLook().sword, "Icon/PortalSword_102");
  ASSERT_NE(art.ShownFigure(), art.Figure());
  // Another figure (a costume) holds the same items.
  art.SetFigure("Hero", lib.Get("Hero"));
  EXPECT_NE(art.ShownFigure(), art.Figure());
  EXPECT_EQ(art.WeaponLook().staff, "Icon/Staff_50");
  art.SetWeaponLook(ArtWeaponLook{});
  EXPECT_EQ(art.ShownFigure(), art.Figure());
}
