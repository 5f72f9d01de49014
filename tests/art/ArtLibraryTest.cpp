// The art library: every packaged entry builds, characters are sized for reading, and bad
// description files are reported with the file and the JSON path.
#include <gtest/gtest.h>

#include <fstream>

#include "art/ArtFeedback.h"
#include "art/ArtLibrary.h"
#include "art/ArtRaster.h"

using namespace bw;
using engine::Color;

namespace {

namespace fs = std::filesystem;

/// A small art folder written for one test.
class ArtFolder {
 public:
  // The folder name comes from the random seed and the test name, so two ArtFolders in one test
  // share the same root. Building the second wipes what the first wrote, which means an earlier
  // folder must not be used once a later one exists.
  ArtFolder()
      : root(fs::temp_directory_path() /
             ("bw-art-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
              ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::remove_all(root);
    // These four files are the base that the tests build on: two palettes, one motion with two
    // frames, one time of day and one figure. Tests add entries, or one broken file, so that an
    // error can come only from what they added.
    Write("palettes.json",
          R"({"Common": {"outline": "#000000", "body": "#40c040"}, "Area": {"sky": "#8080ff"}})");
    Write(
        "motions.json",
        R"({"frames": ["idle1", "idle2"], "motions": {"base": {"idle1": {}, "idle2": {"whole": {"scale": 1.1}}}}})");
    Write("maps/times.json", R"({"day": {"tint": "#ffffff"}})");
    Write("figures/blob.json",
          R"({"motion": "base", "parts": [{"shape": "circle", "size": 0.5, "fill": "body"}]})");
  }
  ~ArtFolder() { fs::remove_all(root); }
  void Write(const std::string& rel, const std::string& text) {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel) << text;
  }
  // Loading and lookup sit in one try block, so a fault found by the constructor and one found by
  // Get are both returned as text. An empty string means that nothing was thrown; an exception of
  // another type leaves this function and fails the test.
  std::string ErrorOf(const std::string& key) {
    try {
      ArtLibrary lib(root);
      lib.Get(key);
    } catch (const ArtError& e) {
      return e.what();
    }
    return "";
  }
  fs::path root;
};

}  // namespace

TEST(ArtLibrary, EveryPackagedEntryBuilds) {
  ArtLibrary lib;
  const auto keys = lib.Keys();
  // A floor on the count keeps the loop below from passing on an empty or half-loaded library.
  ASSERT_GT(keys.size(), 200u);
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    std::shared_ptr<const ArtFigure> fig;
    // The assertion must be fatal, because a throw leaves fig null and the next line reads through
    // it.
    ASSERT_NO_THROW(fig = lib.Get(key));
    EXPECT_FALSE(fig->parts.empty());
    EXPECT_GT(fig->Bounds().w, 0.0f);
  }
}

TEST(ArtLibrary, CharactersAreSizedToReadAndBossesLarger) {
  ArtLibrary lib;
  for (const char* area :
       {"Forest", "Mine", "Desert", "Ruins", "Swamp", "Snow", "DevildomInvasion"}) {
    // Collects the tallest of the area's six enemies, against which its three bosses are measured:
    // if that enemy is 1.0 high, each boss must be higher than 1.2.
    float largestEnemy = 0.0f;
    for (int k = 1; k <= 6; ++k) {
      const std::string key = "Enemy/" + std::string(area) + "/" + std::to_string(k);
      auto fig = lib.Get(key);
      const engine::RectF b = fig->Bounds();
      // 64 to 128 canvas units at 100 units per world unit, with a little room for wings.
      EXPECT_GE(std::max(b.w, b.h), 0.62f) << key;
      // Only the height has an upper limit; the lower limit above takes the larger side, so a
      // wide, low figure passes.
      EXPECT_LE(b.h, 1.35f) << key;
      EXPECT_EQ(fig->FrameCount(), 16) << key;
      largestEnemy = std::max(largestEnemy, b.h);
    }
    for (int n = 1; n <= 3; ++n) {
      const std::string key = "Boss/" + std::string(area) + "/" + std::to_string(n);
      EXPECT_GT(lib.Get(key)->Bounds().h, largestEnemy * 1.2f) << key;
    }
  }
}

TEST(ArtLibrary, BadDescriptionsNameTheFileAndField) {
  struct Case {
    const char* name;
    const char* file;
    const char* text;
    const char* key;
    const char* expected;
  };
  // Each case puts one broken file in a fresh folder and looks for the expected text inside the
  // error. Where the expected text stops at the JSON path, the wording after it is free to change.
  const Case cases[] = {
      {"unknown colour", "figures/bad.json", R"({"parts": [{"shape": "circle", "fill": "nope"}]})",
       "E", "figures/bad.json: /parts/0/fill: unknown colour \"nope\""},
      {"unknown shape", "figures/bad.json", R"({"parts": [{"shape": "star", "fill": "body"}]})",
       "E", "figures/bad.json: /parts/0/shape: unknown shape \"star\""},
      {"too few points", "figures/bad.json",
       R"({"parts": [{"shape": "poly", "points": [[0, 0]], "fill": "body"}]})", "E",
       "figures/bad.json: /parts/0/points: too few points"},
      {"bad pose", "figures/bad.json",
       R"({"frames": [{"name": "a", "whole": {"rot": "x"}}], "parts": []})", "E",
       "figures/bad.json: /frames/0/whole/rot"},
      {"unknown motion", "figures/bad.json", R"({"motion": "dance", "parts": []})", "E",
       "figures/bad.json: /motion: unknown motion \"dance\""},
      {"missing figure", "figures/other.json", R"({"parts": []})", "E",
       "entries/e.json: /E/figure"},
      {"entry key with a slash", "figures/bad.json",
       R"({"parts": [{"shape": "circle", "fill": "nope"}]})", "Enemy/Area/1",
       "figures/bad.json: /parts/0/fill"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built inside the loop so that the bad.json of one case is gone before the next; the missing
    // figure case writes other.json and needs that.
    ArtFolder folder;
    folder.Write(c.file, c.text);
    // The missing figure case points its entry at a figure with no file, so the fault is reported
    // in the entries file. The other cases point at the broken figure itself.
    const std::string figure = std::string(c.name) == "missing figure" ? "ghost" : "bad";
    folder.Write("entries/e.json",
                 std::string("{\"") + c.key + "\": {\"figure\": \"" + figure + "\"}}");
    const std::string error = folder.ErrorOf(c.key);
    // An empty error, meaning that nothing was thrown, fails here too, since none of the expected
    // texts is empty.
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

TEST(ArtLibrary, BadIndexFilesStopTheLoad) {
  ArtFolder a;
  a.Write("entries/e.json", "{\"E\": ");
  EXPECT_NE(a.ErrorOf("E").find("entries/e.json: not valid JSON"), std::string::npos);
  // Each file is valid alone and only the pair is wrong. The message must blame b.json, so a.json
  // has to be read first, whatever order the folder lists its files in.
  ArtFolder b;
  b.Write("entries/a.json", R"({"E": {"figure": "blob"}})");
  b.Write("entries/b.json", R"({"E": {"figure": "blob"}})");
  EXPECT_NE(b.ErrorOf("E").find("entries/b.json: /E: entry \"E\" is described twice"),
            std::string::npos);
  ArtFolder c;
  c.Write("maps/Area.json", R"({"palette": "Area", "maps": [{"time": "teatime"}]})");
  EXPECT_NE(
      c.ErrorOf("Map/Area/1/Sky").find("maps/Area.json: /maps/0/time: no time of day \"teatime\""),
      std::string::npos);
  // Nothing is added here: the base files load, and the error comes from asking for an unknown
  // key.
  ArtFolder d;
  EXPECT_NE(d.ErrorOf("Nothing").find("no entry \"Nothing\""), std::string::npos);
}

TEST(ArtLibrary, EntryColoursTagsAndScaleApply) {
  ArtFolder f;
  // A part tagged "hat" is kept only for entries that carry the tag, and "!hat" only for those
  // that don't. Both entries therefore end with two of the three parts: the untagged one and one
  // of the small ones.
  f.Write("figures/tagged.json", R"({"parts": [
      {"shape": "circle", "size": 1, "fill": "body"},
      {"shape": "circle", "size": 0.2, "fill": "body", "tag": "hat"},
      {"shape": "circle", "size": 0.2, "fill": "body", "tag": "!hat"}]})");
  f.Write("entries/e.json", R"({"Plain": {"figure": "tagged"},
      "Fancy": {"figure": "tagged", "tags": ["hat"], "scale": 2, "colors": {"body": "#ff0000"}, "palette": "Area"}})");
  ArtLibrary lib(f.root);
  auto plain = lib.Get("Plain"), fancy = lib.Get("Fancy");
  ASSERT_EQ(plain->parts.size(), 2u);
  ASSERT_EQ(fancy->parts.size(), 2u);
  EXPECT_EQ(plain->parts[0].part.color, Color::Rgb8(0x40, 0xc0, 0x40));
  // The entry's own colour wins over the palettes, where body is the green that the plain entry
  // shows.
  EXPECT_EQ(fancy->parts[0].part.color, Color::Rgb8(0xff, 0, 0));
  // The figure's size 1 times the entry's scale 2.
  EXPECT_FLOAT_EQ(fancy->parts[0].part.size.x, 2.0f);
  EXPECT_EQ(lib.PaletteColor("Area", "sky"), Color::Rgb8(0x80, 0x80, 0xff));
}

TEST(ArtFeedback, DamageNumbersFollowTheHitKinds) {
  const auto normal = GetDamageNumberStyle(DamageNumberKind::Normal);
  const auto cri = GetDamageNumberStyle(DamageNumberKind::Critical);
  const auto super = GetDamageNumberStyle(DamageNumberKind::SuperCritical);
  // The tolerance of 0.005 is a little more than one step of an 8-bit channel (1/255, about
  // 0.0039). Alpha is not compared.
  auto near = [](Color a, Color b) {
    return std::abs(a.r - b.r) < 0.005f && std::abs(a.g - b.g) < 0.005f &&
           std::abs(a.b - b.b) < 0.005f;
  };
  EXPECT_TRUE(near(normal.color, {1.0f, 0.92f, 0.016f, 1.0f}));
  EXPECT_TRUE(near(cri.color, {1, 0, 0, 1}));
  EXPECT_TRUE(near(super.color, {1, 0, 1, 1}));
  EXPECT_GE(normal.size, 22.0f);
  EXPECT_LT(normal.size, cri.size);
  EXPECT_LT(cri.size, super.size);
  EXPECT_LT(normal.popScale, super.popScale);
  EXPECT_EQ(DamageNumberKindOf(true, true), DamageNumberKind::SuperCritical);
  EXPECT_EQ(DamageNumberKindOf(true, false), DamageNumberKind::Critical);
  const engine::AnimationClip clip = MakeDamageTextClip(super);
  EXPECT_EQ(clip.name, "DamageTextShow");
  EXPECT_FLOAT_EQ(clip.length, super.showSeconds);
  ASSERT_FALSE(clip.tracks.empty());
  // The first track must be the scale curve: it reaches popScale at popSeconds and is back at 1
  // when the text's time ends.
  EXPECT_NEAR(clip.tracks[0].curve.Evaluate(super.popSeconds), super.popScale, 1e-5f);
  EXPECT_NEAR(clip.tracks[0].curve.Evaluate(super.showSeconds), 1.0f, 1e-5f);
}

TEST(ArtRaster, IconsPaintInTheirColours) {
  struct Case {
    MoneyType type;
    Color expected;
  };
  // Silver and gold coins, a purple mana stone, a teal rift shard, as the currencies are named.
  const Case cases[] = {{MoneyType::Money1, Color::Rgb8(0xc9, 0xd1, 0xdc)},
                        {MoneyType::Money2, Color::Rgb8(0xf5, 0xc5, 0x42)},
                        {MoneyType::Money3, Color::Rgb8(0xa0, 0x5a, 0xe8)},
                        {MoneyType::Money4, Color::Rgb8(0x2e, 0xc4, 0xb6)},
                        {MoneyType::Forest1, Color::Rgb8(0x9c, 0x7a, 0x4a)}};
  for (const Case& c : cases) {
    auto icon = PaintMoneyIcon(c.type, 64);
    ASSERT_TRUE(icon.has_value());
    ASSERT_EQ(icon->Width(), 64);
    // Transparent corners, an opaque middle in the icon's own colour somewhere near it.
    EXPECT_EQ(icon->At(0, 0).a, 0);
    // Counts pixels in the middle 32 by 32 square, 1024 in all, that are nearly opaque and within
    // 11 steps of the expected colour on each channel. More than 100, about a tenth, are enough,
    // which leaves room for outlines, shading and highlights.
    int close = 0;
    for (int y = 16; y < 48; ++y) {
      for (int x = 16; x < 48; ++x) {
        const auto p = icon->At(x, y);
        if (p.a > 250 && std::abs(p.r - engine::ToByte(c.expected.r)) < 12 &&
            std::abs(p.g - engine::ToByte(c.expected.g)) < 12 &&
            std::abs(p.b - engine::ToByte(c.expected.b)) < 12) {
          ++close;
        }
      }
    }
    EXPECT_GT(close, 100) << int(c.type);
  }
  // An unknown name and a size of 0 both give an empty result instead of a blank image.
  EXPECT_FALSE(PaintArtIcon("NoSuchIcon", 64).has_value());
  EXPECT_FALSE(PaintArtIcon("Money1", 0).has_value());
}
