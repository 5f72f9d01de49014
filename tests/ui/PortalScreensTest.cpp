// The portal hub and the portal resource upgrade through their layouts: the Snow 3 gate, the
// links, the bonus and price texts, the shortfall colour, the upgrade and the cap.
#include <gtest/gtest.h>

#include "core/DataBaseRegistry.h"
#include "engine/MemoryPreferenceStore.h"
#include "save/DataBaseRoot.h"
#include "save/RecordCodecs.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"
#include "save/VersionChecker.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/ColorSystem.h"
#include "ui/PortalResUpgradeView.h"
#include "ui/PortalStageSelectView.h"
#include "ui/ViewLookup.h"

namespace bw {
namespace {

// Each test gets its own in-memory store and scene, while the user records are shared singletons.
// That is why TearDown has to unload them.
class PortalScreensTest : public ::testing::Test {
 protected:
  // The codecs and the store are in place before the records are loaded, and the views are built
  // after that, so they find loaded records. The single tick gives the new views their first
  // frame.
  void SetUp() override {
    InstallRecordCodecs();
    DataBaseRoot::SetStore(&device);
    DataBaseRoot::LoadUserData();
    colors = &ui.scene.CreateObject("ColorSystem").AddComponent<ColorSystem>();
    popup = &test::MakePopupView(ui.scene);
    hub = &loader.BuildView<PortalStageSelectView>(ui.scene, "PortalStageSelectView");
    res = &loader.BuildView<PortalResUpgradeView>(ui.scene, "PortalResUpgradeView");
    ui.scene.Tick(1.0f / 60);
  }
  // Drops the loaded records, so the next test does not inherit money or levels from this one. The
  // store is detached last because it is a member that dies with the fixture.
  void TearDown() override {
    UserDataBase<UserInfoDataBase>::Unload();
    UserDataBase<UserBattleDataBase>::Unload();
    UserDataBase<VersionChecker>::Unload();
    DataBaseRoot::userDataBaseList.clear();
    DataBaseRoot::SetStore(nullptr);
  }
  static UserInfoDataBase& Profile() { return UserDataBase<UserInfoDataBase>::Inst(); }
  void OpenPortal() {
    UserDataBase<UserBattleDataBase>::Inst()
        .GetClearStageData(AreaType::Snow, BattleModeType::Normal, StageLevelType::Level3)
        .clearStageNum = 50;
  }
  /// Shows the popup's text and dismisses it ("" when none is shown).
  std::string TakePopup() {
    if (!popup->IsActive()) return "";
    std::string text = popup->centerText->text;
    popup->Close();
    return text;
  }
  // A missing part gives a text that names its path, so a failed comparison tells which part of
  // the layout is absent.
  std::string Detail(const std::string& path) {
    auto* t = PartAt<engine::Text>(res->detailInfoRootTrans.Get(), path);
    return t ? t->text : "<missing " + path + ">";
  }
  engine::Color RowColor(int area) {
    return PartAt<engine::Text>(res->detailInfoRootTrans.Get(),
                                "Prices/row:" + std::to_string(area) + "/Text")
        ->color;
  }
  // A resource id is the area times 100 plus the set number, so k = 5 pays into 105, 205 and so on
  // up to 605.
  void GiveAll(int k, double amount) {
    for (int a = 1; a <= 6; ++a) Profile().AddMoney(static_cast<MoneyType>(a * 100 + k), amount);
  }

  engine::MemoryPreferenceStore device;
  test::UiScene ui;
  LayoutLoader loader;
  ColorSystem* colors = nullptr;
  PopupView* popup = nullptr;
  PortalStageSelectView* hub = nullptr;
  PortalResUpgradeView* res = nullptr;
};

TEST_F(PortalScreensTest, TheHubOpensAfterSnow3AndLeadsToItsScreens) {
  // Before the Snow stage is cleared, Open leaves the hub hidden and only shows a hint.
  hub->Open();
  EXPECT_FALSE(hub->IsActive());
  EXPECT_EQ(TakePopup(), "PortalHint-6");
  OpenPortal();
  hub->Open();
  ASSERT_TRUE(hub->IsActive());

  int weapons = 0;
  hub->SetOpener("PortalWeapon", [&] { ++weapons; });
  hub->ButtonOpenPortalWeaponView();
  EXPECT_EQ(weapons, 1);
  EXPECT_FALSE(hub->IsActive()) << "the hub closes for its screen";

  hub->Open();
  hub->ButtonOpenPortalBossStageSelectView();  // no such screen yet
  EXPECT_EQ(TakePopup(), "ComingSoonNotice");
  EXPECT_TRUE(hub->IsActive());

  // The hub knows its target screens only through openers registered by name, so the test supplies
  // the one that opens the upgrade screen.
  hub->SetOpener("PortalResUpgrade", [this] { res->Open(); });
  hub->ButtonOpenPortalResUpgradeView();
  EXPECT_TRUE(res->IsActive());
  res->Close();
  EXPECT_TRUE(hub->IsActive()) << "a portal screen reopens the hub when it closes";
}

TEST_F(PortalScreensTest, TheUpgradeShowsItsBonusPricesAndShortfall) {
  res->Open();
  EXPECT_EQ(Detail("Title"), "Lv.0 / Total Lv.0");
  EXPECT_EQ(Detail("Bonus"), "MagicPowerPer12 +0% → +10%");
  EXPECT_EQ(Detail("Prices/row:1/Text"), "0/6.000a");

  res->ButtonSetIdxSelect(5);
  GiveAll(5, 1000);
  // Each area had 1000 and Snow drops to 999. Row 6 turns to the shortfall colour while row 1
  // stays white, so the price lies above 999 and is covered by 1000.
  Profile().UseMoney(MoneyType::Snow5, 1);
  res->RefreshView();
  EXPECT_EQ(RowColor(1), engine::Color::White());
  EXPECT_EQ(RowColor(6), PortalResUpgradeView::Short_Color);
  res->ButtonUpgrade();  // Snow lacks one: nothing happens, no message
  // The price is taken from all six areas or from none: one short row leaves the Forest amount
  // untouched.
  EXPECT_EQ(Profile().GetMoney(MoneyType::Forest5), Farcount::BigDouble(1000));
  EXPECT_EQ(TakePopup(), "");

  Profile().AddMoney(MoneyType::Snow5, 1);
  res->ButtonUpgrade();
  EXPECT_EQ(Detail("Title"), "Lv.1 / Total Lv.1");
  // The total bonus goes from 0 to 10 to 22 percent, so the second level adds 12, more than the
  // first.
  EXPECT_EQ(Detail("Bonus"), "MagicPowerPer12 +10% → +22%");
  // The purchase is also written to the store, not just to the loaded record.
  EXPECT_TRUE(device.HasKey("UserInfoDataBase"));
  // The bonus follows the sum: another upgrade shows the same total.
  res->ButtonSetIdxSelect(2);
  EXPECT_EQ(Detail("Title"), "Lv.0 / Total Lv.1");

  // The cap applies to the sum over the sets: 9999 here plus the 1 bought in set 5 makes 10000. At
  // the cap the bonus line loses its arrow, as there is no next value.
  Profile().GetUpgradeData(UpgradeType::PortalRes, 2).level = 9999;
  res->RefreshView();
  EXPECT_EQ(Detail("Title"), "Lv.9999 / Total Lv.10000 (MAX)");
  EXPECT_EQ(Detail("Bonus").find("→"), std::string::npos);
}

}  // namespace
}  // namespace bw
