/*
 * Checks the small helpers behind the screens: angle and vector conversion, numbering of grid
 * cells, icon lookup and painting, the colour table and the timed hiding of an object. Tests that
 * need components build a scene of their own, so no state passes between them. Icons are compared
 * by pointer, which shows whether a lookup shared a picture or fell back to the placeholder, while
 * the painting tests read pixels. Time moves only through Tick, in fixed steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "ui/AutoInactive.h"
#include "ui/ColorSystem.h"
#include "ui/CommonMethods.h"
#include "ui/CustomVector2.h"
#include "ui/IconPainter.h"
#include "ui/InfinityBaseItem.h"
#include "ui/LayoutLoader.h"
#include "ui/PlaceholderIcon.h"
#include "ui/SpriteSystem.h"

namespace bw {
namespace {

TEST(CommonMethods, WrapAndUnwrapAngles) {
  struct Case {
    float angle, wrapped, unwrapped;
  };
  const Case cases[] = {
      {190, -170, 190}, {-190, -190, 170}, {180, 180, 180}, {540, 180, 540},
      {-90, -90, 270},  {-360, 0, 360},    {0, 0, 0},       {725, 5, 725},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(CommonMethods::WrapAngle(c.angle), c.wrapped) << c.angle;
    EXPECT_FLOAT_EQ(CommonMethods::UnwrapAngle(c.angle), c.unwrapped) << c.angle;
  }
}

TEST(CustomVector2, RoundTripsThroughTheVectorAndAnObject) {
  engine::Scene scene;
  engine::GameObject& o = scene.CreateObject("O");
  o.GetTransform().SetPosition({3.5f, -2.0f, 7.0f});
  // The z of 7 is dropped: the conversion keeps x and y.
  EXPECT_EQ(CustomVector2(o).ToVector2(), engine::Vec2(3.5f, -2.0f));
  EXPECT_EQ(CustomVector2(engine::Vec2(1, 2)), CustomVector2(1, 2));
}

// A cell that records the item it was told to draw.
class RecordingCell : public InfinityBaseItemGridChild {
 public:
  // Must be set before the first Refresh(), which dereferences it without a check.
  std::vector<int>* drawn = nullptr;
  void Refresh() override { drawn->push_back(idx); }
};

TEST(GridRows, RowKShowsItemsFromKTimesCellsPlusOne) {
  engine::Scene scene;
  engine::GameObject& listObj = scene.CreateObject("List");
  auto& list = listObj.AddComponent<engine::ScrollList>();
  engine::GameObject& row = scene.CreateObject("Row", &listObj);
  auto& parent = row.AddComponent<InfinityBaseItemGridParent>();
  std::vector<int> drawn;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& cell = scene.CreateObject("Cell", &row);
    // If hidden cells were skipped, the numbers would shift: with two cells counted, row 4 would
    // start at 4 * 2 + 1 = 9 instead of 13.
    cell.SetActive(i != 2);  // hidden cells count too
    cell.AddComponent<RecordingCell>().drawn = &drawn;
  }
  parent.Reload(list, 0);
  EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3}));
  drawn.clear();
  // Row 4 with three cells starts at 4 * 3 + 1 = 13.
  parent.Reload(list, 4);
  EXPECT_EQ(drawn, (std::vector<int>{13, 14, 15}));
  drawn.clear();
  // Takes no row number, so the parent has to remember row 4 from the last Reload.
  parent.SelfReload();
  EXPECT_EQ(drawn, (std::vector<int>{13, 14, 15}));
  EXPECT_EQ(parent.childs[0]->gridParent.Get(), &parent);
}

TEST(GridRows, AScrollListBindsItsRowsThroughTheRowBase) {
  engine::Scene scene;
  engine::GameObject& listObj = scene.CreateObject("List");
  auto& list = listObj.AddComponent<engine::ScrollList>();
  std::vector<int> drawn;
  // The callback captures scene and drawn by reference and runs later, during the list's layout,
  // so both must outlive the list's use of it.
  list.createRow = [&](engine::GameObject& p) -> engine::GameObject& {
    engine::GameObject& row = scene.CreateObject("Row", &p);
    row.AddComponent<InfinityBaseItemGridParent>();
    for (int i = 0; i < 2; ++i) {
      scene.CreateObject("Cell", &row).AddComponent<RecordingCell>().drawn = &drawn;
    }
    return row;
  };
  BindRowsTo(list);
  // The count is in rows, not cells: 3 rows of 2 cells cover items 1 to 6.
  list.SetItemCount(3);
  list.Arrange(200.0f);
  EXPECT_EQ(drawn.front(), 1);
  // Looks for item 6 anywhere in the record instead of comparing the whole of it, so the test does
  // not fix how often a row is redrawn.
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), 6), drawn.end());  // row 2 shows 5 and 6
}

TEST(SpriteSystem, LooksIconsUpByTheNamingRules) {
  engine::Scene scene;
  auto& sprites = scene.CreateObject("Sprites").AddComponent<SpriteSystem>();
  EXPECT_EQ(SpriteSystem::IconName(UpgradeType::Staff, 12), "Staff_12");
  EXPECT_EQ(SpriteSystem::IconName(UpgradeType::Magic, 3), "Magic_3");
  Sprite staff = sprites.GetIcon(UpgradeType::Staff, 12);
  ASSERT_NE(staff, nullptr);
  EXPECT_EQ(staff, sprites.GetUIIcon("Staff_12"));  // painted once, then shared
  EXPECT_EQ(staff->Width(), Icon_Size);
  EXPECT_NE(sprites.GetIcon(UpgradeType::Magic, 3), nullptr);
  EXPECT_NE(sprites.GetMoneyIcon(MoneyType::Money1), nullptr);
  EXPECT_NE(sprites.GetMoneyIcon(MoneyType::Snow5), nullptr);
  EXPECT_NE(sprites.GetUIIcon("Close"), nullptr);
  // Numbers out of range, a suffix that is no number, a missing suffix, an unknown family, wrong
  // letter case and an empty name all give null from GetUIIcon.
  for (const char* missing : {"Staff_0", "Staff_100", "Staff_x", "Staff", "Nope_3", "money1", ""}) {
    EXPECT_EQ(sprites.GetUIIcon(missing), nullptr) << missing;
  }
}

TEST(SpriteSystem, ItemIconsByDataNameWithAPlaceholderForNamesWithoutArt) {
  engine::Scene scene;
  auto& sprites = scene.CreateObject("Sprites").AddComponent<SpriteSystem>();
  // The placeholder is one shared picture, so comparing pointers is enough to recognise it.
  const Sprite placeholder = PlaceholderItemIcon();
  ASSERT_NE(placeholder, nullptr);
  for (const char* known : {"Equipment/Forest1/Helmet", "PortalEquipment/3/Weapon", "Staff_50",
                            "PortalStaff_170", "PortalSword_102"}) {
    SCOPED_TRACE(known);
    Sprite icon = sprites.GetItemIcon(known);
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon, placeholder);
    EXPECT_EQ(icon, sprites.GetUIIcon(known));  // the same painted picture either way
  }
  EXPECT_NE(sprites.GetIcon(UpgradeType::PortalStaff, 150), placeholder);
  // Names without art: the placeholder, never an empty sprite.
  EXPECT_EQ(sprites.GetItemIcon("Equipment/Forest9/Helmet"), placeholder);
  EXPECT_EQ(sprites.GetUIIcon("PortalEquipment/7/Ring"), placeholder);
  // Staff 50 has art and 51 does not, so this sits just past the end of the set.
  EXPECT_EQ(sprites.GetIcon(UpgradeType::Staff, 51), placeholder);
  // GetItemIcon turns an empty name into the placeholder, whereas GetUIIcon returns null for the
  // same name.
  EXPECT_EQ(sprites.GetItemIcon(""), placeholder);
}

TEST(SpriteSystem, IconsAreOpaqueInTheMiddleAndClearInTheCorners) {
  for (const char* name : {"Money1", "Money2", "Money3", "Money4", "Forest1", "Desert5", "Staff_1",
                           "Sword_7", "Artifact_3", "Servant_2", "Animal_1", "Stat_1"}) {
    SCOPED_TRACE(name);
    Sprite s = PaintGameIcon(name);
    ASSERT_NE(s, nullptr);
    EXPECT_GT(s->At(Icon_Size / 2, Icon_Size / 2).a, 200);
    EXPECT_EQ(s->At(1, 1).a, 0);
  }
}

TEST(IconPainter, CurrencyIconsLookLikeTheirNames) {
  // The mean colour of each icon's drawn pixels, against what its name promises.
  struct Case {
    const char* name;
    const char* looks;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    bool (*fits)(double r, double g, double b);
  } cases[] = {
      {"Money1", "silver: light and nearly grey",
       [](double r, double g, double b) {
         return std::max({r, g, b}) - std::min({r, g, b}) < 40 && r > 120;
       }},
      {"Money2", "gold: red and green well above blue",
       [](double r, double g, double b) { return r > b + 60 && g > b + 30; }},
      {"Money3", "purple: red and blue above green",
       [](double r, double g, double b) { return b > g + 40 && r > g + 20; }},
      {"Money4", "teal: green and blue above red",
       [](double r, double g, double b) { return g > r + 60 && b > r + 50; }},
  };
  for (const Case& c : cases) {
    Sprite s = PaintGameIcon(c.name);
    ASSERT_NE(s, nullptr);
    double r = 0, g = 0, b = 0, n = 0;
    for (int y = 0; y < s->Height(); ++y) {
      for (int x = 0; x < s->Width(); ++x) {
        const auto p = s->At(x, y);
        // Leaves out the clear background and faint edge pixels, which would pull the mean away
        // from the icon's own colour.
        if (p.a < 200) continue;
        r += p.r;
        g += p.g;
        b += p.b;
        ++n;
      }
    }
    // Guards the divisions below: an icon without solid pixels would give 0 / 0, and the mean
    // would be NaN.
    ASSERT_GT(n, 0);
    EXPECT_TRUE(c.fits(r / n, g / n, b / n)) << c.name << " should look " << c.looks << "; mean "
                                             << r / n << " " << g / n << " " << b / n;
  }
}

TEST(ColorSystem, LookupsPickTheFirstNamedColourForTrue) {
  engine::Scene scene;
  auto& c = scene.CreateObject("Colors").AddComponent<ColorSystem>();
  EXPECT_EQ(c.GetToggleButtonColorBlue(true), c.toggleEnableColorBlue);
  EXPECT_EQ(c.GetToggleButtonColorBlue(false), c.toggleDisableColorBlue);
  EXPECT_EQ(c.GetActiveColorLightBlue(false), c.toggleDisableColorLightBlue);
  EXPECT_EQ(c.GetToggleButtonColorGreen(true), c.toggleEnableColorGreen);
  EXPECT_EQ(c.GetToggleButtonColorGray(false), c.toggleDisableColorGray);
  EXPECT_EQ(c.GetActiveGreenColor(false), c.textInactiveColorGreen);
  EXPECT_EQ(c.GetAllowDPowerColor(false), c.notallowAntiDPowerColor);
  // Level2 is the second of three entries, hence index 1.
  EXPECT_EQ(c.GetStageLevelBackColor(StageLevelType::Level2), c.stageLevelBackColors[1]);
}

TEST(ColorSystem, LoadsTheColoursFileAndKeepsOldValuesOnAnError) {
  engine::Scene scene;
  auto& c = scene.CreateObject("Colors").AddComponent<ColorSystem>();
  std::string error;
  ASSERT_TRUE(c.LoadFile((LayoutLoader::DefaultRoot() / "Colors.json").string(), &error)) << error;
  // Read after the good load, so it holds the value that the bad files must not disturb.
  const engine::Color blue = c.toggleEnableColorBlue;

  const std::string path = (std::filesystem::temp_directory_path() / "bw_colors_bad.json").string();
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before LoadFile reads it. The first entry is valid and the second is not, so a loader
  // that applied values as it went would turn blue to black.
  std::ofstream(path)
      << R"({"toggleEnableColorBlue": "#000000", "toggleEnableColorGreen": "green"})";
  EXPECT_FALSE(c.LoadFile(path, &error));
  // The message names the file, then the path of the entry within the JSON, then what was
  // expected.
  EXPECT_EQ(error, path + ": /toggleEnableColorGreen: expected a colour like \"#2f7de1\"");
  EXPECT_EQ(c.toggleEnableColorBlue, blue);  // nothing of the bad file was applied
  // Opening the file again truncates it, so the earlier content is gone and the short array is the
  // one thing wrong.
  std::ofstream(path) << R"({"stageLevelBackColors": ["#000000"]})";
  EXPECT_FALSE(c.LoadFile(path, &error));
  EXPECT_EQ(error, path + ": /stageLevelBackColors: expected an array of 3 colours");
  std::filesystem::remove(path);
}

TEST(AutoInactive, HidesItsObjectAfterItsTimeAndRestartsWhenShownAgain) {
  engine::Scene scene;
  engine::GameObject& effect = scene.CreateObject("Effect");
  // Hidden before the component is added, so the time is set before the object is first shown and
  // the countdown begins.
  effect.SetActive(false);
  effect.AddComponent<AutoInactive>().inactiveTime = 0.5f;
  effect.SetActive(true);
  for (int i = 0; i < 20; ++i) scene.Tick(0.02f);  // 0.4 s
  effect.SetActive(false);
  effect.SetActive(true);  // the countdown starts again
  // Another 0.4 s makes 0.8 s in total, past the 0.5 s limit. The object is still visible only
  // because showing it again reset the count.
  for (int i = 0; i < 20; ++i) scene.Tick(0.02f);
  EXPECT_TRUE(effect.ActiveSelf());
  // 0.2 s more brings the second countdown to 0.6 s, past the limit with some margin for rounding
  // in the steps.
  for (int i = 0; i < 10; ++i) scene.Tick(0.02f);
  EXPECT_FALSE(effect.ActiveSelf());
}

}  // namespace
}  // namespace bw
