// The equipment crafting screen and the portal equipment screen through their real layouts,
// over the game's data: the selection kept inside a shorter set, the set-complete popup and
// both achievement counts, the discounted resource offers and the refused purchase, a craft
// refused by one missing unit, the portal sets opening in order and their cost rows; and the
// way in and out through the area screen.
#include <gtest/gtest.h>

#include <string>

#include "rules/ResourcePurchase.h"
#include "tests/ui/HeroScreenFixture.h"
#include "tests/ui/StageScreensTestSupport.h"
#include "ui/CraftEffect.h"
#include "ui/EquipmentScreens.h"
#include "ui/EquipmentView.h"
#include "ui/PlaceholderIcon.h"
#include "ui/PortalEquipmentView.h"
#include "ui/ScreenText.h"
#include "ui/ViewLookup.h"

namespace bw {
namespace {

using test::HeroScreenTest;

// Holds both equipment screens, built from their layouts on the scene that HeroScreenTest
// provides. The tests set money and made parts straight in the user data, press buttons by path,
// and then check labels, colours, money, the popup and the store's flush count. The helpers are
// templates over the view so that both screens share them.
class EquipmentViewTest : public HeroScreenTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, and LateStart on the two views follows it.
    HeroScreenTest::SetUp();
    equipment.LateStart();
    portal.LateStart();
  }
  static UserBattleDataBase& Battle() { return UserBattleDataBase::Inst(); }
  // A missing label yields a marker text instead of a null dereference, so a wrong path shows up
  // as a readable mismatch.
  static std::string Of(const engine::Text* t) { return t ? GetText(*t) : "<none>"; }
  template <class View>
  static void Press(View& view, const std::string& path) {
    auto* b = FindBelow<engine::Button>(view.Object(), path);
    // ASSERT leaves only this helper, not the calling test. After a wrong path the test goes on
    // without the click, so the first failure reported is the one to look at.
    ASSERT_NE(b, nullptr) << path;
    b->Click();
  }
  template <class View>
  static std::string TextAt(View& view, const std::string& path) {
    return Of(FindBelow<engine::Text>(view.Object(), path));
  }
  template <class View>
  static bool Shown(View& view, const std::string& path) {
    // An inactive parent hides the object too. A path that does not exist also gives false, so a
    // false result alone does not prove that the object is there and hidden.
    engine::GameObject* o = view.Object().Find(path);
    return o != nullptr && o->ActiveInHierarchy();
  }
  // The result is dereferenced unchecked, so the area and level must name a set in the game data.
  const EquipmentSetData& Set(AreaType a, StageLevelType l) const {
    return *data->FindEquipmentSetData(a, l);
  }
  BigDouble Count(AchievementType a) { return Profile().GetAchievementData(a).point; }
  /// Gives exactly what part `pos` of the set costs.
  static void GiveCosts(const EquipmentSetData& set, int pos) {
    // Part numbers count from 1 while the vector counts from 0. SetMoney replaces the balance, so
    // after a craft each of these currencies should stand at exactly 0.
    for (const ResourcesData& c : set.equipmentDatas[static_cast<size_t>(pos - 1)].costDatas)
      SetMoney(c.moneyType, c.point);
  }
  // The craft button's state shows in the colour of this image, beside its label.
  engine::Image* CraftImage(engine::Component& view) {
    return ButtonImage(*FindBelow<engine::Button>(view.Object(), Detail + "/ButtonUpgrade"));
  }

  static inline const std::string Panel = "RootView/Panel";
  static inline const std::string Detail = "RootView/Panel/Detail";
  static inline const std::string Offers = "RootView/ResourcesPurchase/Box";

  // These initialisers use the loader and the scene, which works because the base class is
  // constructed before the members.
  EquipmentView& equipment = Loader().BuildView<EquipmentView>(ui.scene, "EquipmentView");
  PortalEquipmentView& portal =
      Loader().BuildView<PortalEquipmentView>(ui.scene, "PortalEquipmentView");
};

TEST_F(EquipmentViewTest, TheSelectionMovesToTheLastPartOfAShorterSet) {
  struct Case {
    AreaType area;
    StageLevelType from;
    int pick;
    StageLevelType to;
    int want;
  };
  // The expected part is the smaller of the pick and the new set's length. Forest level 2 has 8
  // parts, so pick 10 becomes 8; level 1 has 7, so 8 becomes 7. Swamp level 2 has 10, so 10 stays,
  // and a pick of 3 fits either Forest set.
  const Case cases[] = {
      {AreaType::Forest, StageLevelType::Level3, 10, StageLevelType::Level2, 8},
      {AreaType::Forest, StageLevelType::Level2, 8, StageLevelType::Level1, 7},
      {AreaType::Desert, StageLevelType::Level3, 10, StageLevelType::Level1, 8},
      {AreaType::Swamp, StageLevelType::Level3, 10, StageLevelType::Level2, 10},  // as long
      {AreaType::Forest, StageLevelType::Level1, 3, StageLevelType::Level2, 3},
  };
  for (const Case& c : cases) {
    const std::string name =
        EnumName(c.area) + " " + std::to_string(int(c.from)) + " -> " + std::to_string(int(c.to));
    equipment.Open(c.area);
    Press(equipment, Panel + "/LevelButtons/ButtonLevelSelect:" + std::to_string(int(c.from)));
    Press(equipment, Panel + "/Parts/cell:" + std::to_string(c.pick));
    ASSERT_EQ(equipment.curSelectEquipmentIdx, c.pick) << name;
    // Changing the level is what shortens the list under the selection. An index left at 10 over 8
    // parts would point past the end of the set.
    Press(equipment, Panel + "/LevelButtons/ButtonLevelSelect:" + std::to_string(int(c.to)));
    EXPECT_EQ(equipment.curSelectEquipmentIdx, c.want) << name;
    const EquipmentSetData& set = Set(c.area, c.to);
    const auto parts = static_cast<int>(set.equipmentDatas.size());
    // Ten cells are checked whatever the set's length, so that leftovers from the longer set are
    // noticed: after a move to 8 parts, cells 9 and 10 must be hidden.
    for (int k = 1; k <= 10; ++k) {
      EXPECT_EQ(Shown(equipment, Panel + "/Parts/cell:" + std::to_string(k)), k <= parts)
          << name << " cell " << k;
    }
    // The index alone is not enough: the cell highlight, the detail name, the set title and the
    // level button must all follow the change.
    const std::string cell = Panel + "/Parts/cell:" + std::to_string(c.want);
    EXPECT_EQ(FindBelow<engine::Image>(equipment.Object(), cell)->color,
              colors.GetToggleButtonColorGray(true))
        << name;
    EXPECT_EQ(TextAt(equipment, Detail + "/Name"),
              Text(EnumName(set.equipmentDatas[size_t(c.want - 1)].equipmentPartType)))
        << name;
    EXPECT_EQ(TextAt(equipment, Panel + "/SetInfo/Title"),
              Text(set.displayName) + " " + Text("세트"))
        << name;
    EXPECT_EQ(ButtonImage(*FindBelow<engine::Button>(equipment.Object(),
                                                     Panel + "/LevelButtons/ButtonLevelSelect:" +
                                                         std::to_string(int(c.to))))
                  ->color,
              colors.GetToggleButtonColorBlue(true))
        << name;
    equipment.Close();
  }
}

TEST_F(EquipmentViewTest, TheLastPartRaisesBothCountsAndShowsThePopupOnce) {
  const EquipmentSetData& set = Set(AreaType::Forest, StageLevelType::Level1);
  const auto last = static_cast<int>(set.equipmentDatas.size());
  auto& made = Battle().GetEquipmentData(AreaType::Forest, StageLevelType::Level1).makedList;
  // The earlier parts are entered directly in the data, not crafted, so neither achievement count
  // moves and both can be expected to be exactly 1 after the one real craft.
  for (int k = 1; k < last; ++k) made.Add(k);
  GiveCosts(set, last);
  equipment.Open(AreaType::Forest);
  // The bonus text keeps its inactive colour while a part is missing, and the same lookup after
  // the craft expects the active one.
  EXPECT_EQ(FindBelow<engine::Text>(equipment.Object(), Panel + "/SetInfo/Bonus")->color,
            colors.GetActiveGreenColor(false));
  Press(equipment, Panel + "/Parts/cell:" + std::to_string(last));
  EXPECT_EQ(TextAt(equipment, Detail + "/ButtonUpgrade/Label"), Text("제작하기"));
  // Saving is detected by comparing flush counts. The check asks for an increase, not an exact
  // number, so it does not depend on how many flushes one craft makes.
  const int flushes = store.FlushCount();
  Press(equipment, Detail + "/ButtonUpgrade");

  // TakePopup gives the title and the text joined by a bar, and an empty string when no popup is
  // showing.
  EXPECT_EQ(TakePopup(),
            Text("안내") + "|" + Text(set.displayName) + " " + Text("세트가 완성되었습니다."));
  EXPECT_EQ(TakePopup(), "");  // one popup, not a queue of them
  EXPECT_EQ(Count(AchievementType::EquipmentUpgradeCount), BigDouble(1.0));
  EXPECT_EQ(Count(AchievementType::EquipmentSetCompleteCount), BigDouble(1.0));
  EXPECT_GT(store.FlushCount(), flushes);  // saved
  EXPECT_EQ(TextAt(equipment, Detail + "/ButtonUpgrade/Label"), Text("제작완료"));
  // A finished part leaves nothing to press for, so the button takes its off colour, the same one
  // used when materials are short.
  EXPECT_EQ(CraftImage(equipment)->color, colors.GetToggleButtonColorGreen(false));
  EXPECT_EQ(FindBelow<engine::Text>(equipment.Object(), Panel + "/SetInfo/Bonus")->color,
            colors.GetActiveGreenColor(true));
  // White is the neutral tint: a made part's icon appears in its own colours.
  EXPECT_EQ(FindBelow<engine::Image>(equipment.Object(), Detail + "/Icon")->color,
            engine::Color::White());
  EXPECT_TRUE(equipment.createEffect->ActiveSelf());
  // Exactly the cost was given, so a correct payment leaves 0 of each currency.
  for (const ResourcesData& c : set.equipmentDatas.back().costDatas)
    EXPECT_EQ(Money(c.moneyType), BigDouble(0.0)) << EnumName(c.moneyType);
  // The effect hides itself.
  ui.scene.Tick(0.4f);
  // Together the two ticks pass 0.8 seconds, by which time the effect must be gone.
  ui.scene.Tick(0.4f);
  EXPECT_FALSE(equipment.createEffect->ActiveSelf());

  // Pressing again (even with the money again) neither crafts, counts nor shows the popup.
  GiveCosts(set, last);
  Press(equipment, Detail + "/ButtonUpgrade");
  EXPECT_EQ(TakePopup(), "");
  EXPECT_EQ(Count(AchievementType::EquipmentUpgradeCount), BigDouble(1.0));
  EXPECT_EQ(Count(AchievementType::EquipmentSetCompleteCount), BigDouble(1.0));
  EXPECT_FALSE(equipment.createEffect->ActiveSelf());
}

TEST_F(EquipmentViewTest, ACraftShortByOneUnitSpendsNothing) {
  const EquipmentSetData& set = Set(AreaType::Mine, StageLevelType::Level3);
  // Index 4 is part 5, the cell pressed below.
  const auto& costs = set.equipmentDatas[4].costDatas;  // five entries, resources 1 to 5
  ASSERT_EQ(costs.size(), 5u);
  // Each round makes a different one of the five costs short, so a check that skipped any single
  // entry would let one of the rounds craft.
  for (size_t shortOne = 0; shortOne < costs.size(); ++shortOne) {
    // Refills all five costs, which also undoes the shortage left by the round before.
    GiveCosts(set, 5);
    SetMoney(costs[shortOne].moneyType, costs[shortOne].point - BigDouble(1.0));
    equipment.Open(AreaType::Mine);
    Press(equipment, Panel + "/LevelButtons/ButtonLevelSelect:3");
    Press(equipment, Panel + "/Parts/cell:5");
    const std::string name = "short of " + EnumName(costs[shortOne].moneyType);
    EXPECT_EQ(TextAt(equipment, Detail + "/ButtonUpgrade/Label"), Text("재료부족")) << name;
    EXPECT_EQ(CraftImage(equipment)->color, colors.GetToggleButtonColorGreen(false)) << name;
    const int flushes = store.FlushCount();
    Press(equipment, Detail + "/ButtonUpgrade");
    EXPECT_EQ(TakePopup(), "") << name;  // the label has said it
    // A refused craft must not save either, so the flush count stays the same.
    EXPECT_EQ(store.FlushCount(), flushes) << name;
    EXPECT_EQ(Count(AchievementType::EquipmentUpgradeCount), BigDouble(0.0)) << name;
    EXPECT_FALSE(equipment.createEffect->ActiveSelf()) << name;
    EXPECT_TRUE(Battle().GetEquipmentData(AreaType::Mine, StageLevelType::Level3).makedList.empty())
        << name;
    // Every balance is compared, not just the short one. Paying the costs one by one until the
    // shortage turned up would have reduced the earlier entries.
    for (size_t i = 0; i < costs.size(); ++i) {
      const BigDouble want = costs[i].point - BigDouble(i == shortOne ? 1.0 : 0.0);
      EXPECT_EQ(Money(costs[i].moneyType), want) << name << " / " << i;
    }
    // Each shown cost row names its currency and amount.
    for (size_t i = 0; i < costs.size(); ++i) {
      const std::string row = Detail + "/Costs/Cost:" + std::to_string(i + 1);
      EXPECT_EQ(TextAt(equipment, row + "/Text"), costs[i].point.ToDisplayText()) << name;
      EXPECT_EQ(FindBelow<engine::Image>(equipment.Object(), row + "/Icon")->bitmap,
                sprites.GetMoneyIcon(costs[i].moneyType));
    }
    equipment.Close();
  }
}

TEST_F(EquipmentViewTest, OffersShowTheDiscountedPriceAndARefusalChangesNothing) {
  // A 20 percent discount on Forest resources, which turns the unit price of 500 into 400.
  StatSheet sheet{{StatType::ForestResDiscount, BigDouble(20.0)}};
  // The view keeps a pointer to this local sheet. It is set back to null at the end because the
  // view belongs to the fixture and outlives the test body.
  equipment.stats = &sheet;
  equipment.Open(AreaType::Forest);
  Press(equipment, Panel + "/Resources/row:3/ButtonSelectBuyResources:3");
  ASSERT_TRUE(equipment.resourcesPurchaseTrans->ActiveSelf());
  EXPECT_EQ(TextAt(equipment, Offers + "/Title"), Text("Forest3"));
  // The offers are for 1, 10 and 50 units: 400, 4000 and 20000. From a thousand up, the display
  // text shortens the number, so 4000 reads 4.000a.
  const char* prices[] = {"400", "4.000a", "20.000a"};  // Round(500 × 0.8) per unit
  for (int k = 1; k <= 3; ++k) {
    const std::string offer = Offers + "/ButtonResourcesPurchas:" + std::to_string(k);
    EXPECT_EQ(TextAt(equipment, offer + "/Price/Text"), prices[k - 1]) << k;
    EXPECT_EQ(FindBelow<engine::Image>(equipment.Object(), offer + "/Icon")->bitmap,
              sprites.GetMoneyIcon(MoneyType::Forest3));
  }
  // The rule is asked directly as well, so the price on the label and the price charged below are
  // held to the same 20000.
  EXPECT_EQ(rules::ResourceOfferPrice(AreaType::Forest, 3, 3, sheet), BigDouble(20000.0));

  // One coin below the price of the third offer. The refusal must leave both the coins and the 7
  // units as they were, and must not save.
  SetMoney(MoneyType::Money2, BigDouble(19999.0));
  SetMoney(MoneyType::Forest3, BigDouble(7.0));
  const int flushes = store.FlushCount();
  Press(equipment, Offers + "/ButtonResourcesPurchas:3");
  EXPECT_EQ(TakePopup(), Text("안내") + "|" + Text("금화가 부족합니다."));
  EXPECT_EQ(Money(MoneyType::Money2), BigDouble(19999.0));
  EXPECT_EQ(Money(MoneyType::Forest3), BigDouble(7.0));
  EXPECT_EQ(store.FlushCount(), flushes);

  // Exactly the price is enough: the coins fall to 0 and 50 units join the 7 already owned, making
  // 57.
  SetMoney(MoneyType::Money2, BigDouble(20000.0));
  Press(equipment, Offers + "/ButtonResourcesPurchas:3");
  ASSERT_TRUE(popup.IsActive());
  EXPECT_EQ(GetText(*popup.itemNameText), Text("Forest3"));
  EXPECT_TRUE(popup.iconOutline->Enabled());
  popup.Close();
  EXPECT_EQ(Money(MoneyType::Money2), BigDouble(0.0));
  EXPECT_EQ(Money(MoneyType::Forest3), BigDouble(57.0));
  EXPECT_GT(store.FlushCount(), flushes);
  // The row behind the panel has to show the new amount without the screen being opened again.
  EXPECT_EQ(TextAt(equipment, Panel + "/Resources/row:3/ButtonSelectBuyResources:3/Amount"), "57");
  EXPECT_TRUE(equipment.resourcesPurchaseTrans->ActiveSelf());  // still open for more

  // The back key closes the panel first, then the screen.
  ui.Back();
  EXPECT_FALSE(equipment.resourcesPurchaseTrans->ActiveSelf());
  EXPECT_TRUE(equipment.IsActive());
  ui.Back();
  EXPECT_FALSE(equipment.IsActive());
  equipment.stats = nullptr;
}

TEST_F(EquipmentViewTest, EachResourceTellsWhereItIsFound) {
  equipment.Open(AreaType::Desert);
  // Indexed by resource number less one; the first two resources share a hint.
  const char* hints[] = {"EquipmentHint-1", "EquipmentHint-1", "EquipmentHint-2", "EquipmentHint-3",
                         "EquipmentHint-4"};
  for (int n = 1; n <= 5; ++n) {
    const std::string row = Panel + "/Resources/row:" + std::to_string(n);
    Press(equipment, row + "/ButtonResourcesInfo:" + std::to_string(n));
    EXPECT_EQ(TakePopup(), Text("획득 장소") + "|" + Text(hints[n - 1])) << n;
    // Desert resources are the money types from 301 to 305, so row n must carry the icon of type
    // 300 + n.
    EXPECT_EQ(FindBelow<engine::Image>(equipment.Object(), row + "/ButtonSelectBuyResources:" +
                                                               std::to_string(n) + "/Icon")
                  ->bitmap,
              sprites.GetMoneyIcon(static_cast<MoneyType>(300 + n)));
  }
  // There are five rows, so 6 has no button and the handler is called directly. An index out of
  // range must be ignored without a popup.
  equipment.ButtonResourcesInfo(6);
  EXPECT_EQ(TakePopup(), "");
}

TEST_F(EquipmentViewTest, PortalSetTwoStaysShutUntilSetOneIsComplete) {
  // Plenty of every currency, so a refusal below can come only from the order of the sets, not
  // from a shortage.
  for (MoneyType m : EnumValues<MoneyType>()) SetMoney(m, BigDouble(1.0, 12));
  portal.Open();
  // A locked set can still be selected and looked at; it is the craft that is refused.
  Press(portal, Panel + "/SetButtons/ButtonSetIdxSelect:2");
  EXPECT_TRUE(Shown(portal, Panel + "/SetButtons/ButtonSetIdxSelect:2/Lock"));
  EXPECT_FALSE(Shown(portal, Panel + "/SetButtons/ButtonSetIdxSelect:1/Lock"));
  Press(portal, Detail + "/ButtonUpgrade");
  EXPECT_EQ(TakePopup(), Text("안내") + "|" + Text("PortalHint-8"));
  EXPECT_EQ(Money(MoneyType::Money4), BigDouble(1.0, 12));
  // The refusal must not leave a record behind for the set.
  EXPECT_TRUE(Battle().portalEquipmentsData().empty());

  const EquipmentSetData& first = *data->FindPortalEquipmentSetData(1);
  auto& made = Battle().GetPortalEquipmentData(1).makedList;
  // Marks every part except the last as made, so that one craft through the screen completes the
  // set.
  for (size_t k = 1; k < first.equipmentDatas.size(); ++k) made.Add(static_cast<int32_t>(k));
  // The data was changed behind the screen's back, so the view has to be told to read it again.
  portal.RefreshView();
  EXPECT_TRUE(Shown(portal, Panel + "/SetButtons/ButtonSetIdxSelect:2/Lock"));  // one to go
  // Set 2 is still the selected one from the press above, so the last part of set 1 needs the set
  // switched first.
  Press(portal, Panel + "/SetButtons/ButtonSetIdxSelect:1");
  Press(portal, Panel + "/Parts/cell:" + std::to_string(first.equipmentDatas.size()));
  Press(portal, Detail + "/ButtonUpgrade");
  EXPECT_EQ(TakePopup(),
            Text("안내") + "|" + Text(first.displayName) + " " + Text("세트가 완성되었습니다."));
  // The portal counts no achievement.
  EXPECT_EQ(Count(AchievementType::EquipmentUpgradeCount), BigDouble(0.0));
  // No RefreshView is called here: completing set 1 must open set 2 on screen by itself.
  EXPECT_FALSE(Shown(portal, Panel + "/SetButtons/ButtonSetIdxSelect:2/Lock"));
  Press(portal, Panel + "/SetButtons/ButtonSetIdxSelect:2");
  Press(portal, Panel + "/Parts/cell:1");
  Press(portal, Detail + "/ButtonUpgrade");
  // A part that does not complete its set is crafted without a popup, so IsMaked is what proves
  // the craft.
  EXPECT_EQ(TakePopup(), "");
  EXPECT_TRUE(Battle().GetPortalEquipmentData(2).IsMaked(1));

  Press(portal, Panel + "/ButtonInfo");
  EXPECT_EQ(TakePopup(), Text("안내") + "|" + Text("PortalHint-7"));
}

TEST_F(EquipmentViewTest, PortalCostRowsShowOwnedAgainstNeeded) {
  const EquipmentSetData& set = *data->FindPortalEquipmentSetData(1);
  const auto& costs = set.equipmentDatas[0].costDatas;
  GiveCosts(set, 1);
  // Only the first cost is short, so the rows after it serve as the contrast for the colour check.
  SetMoney(costs[0].moneyType, costs[0].point - BigDouble(1.0));  // one short
  portal.Open();
  ASSERT_EQ(portal.curSelectSetIdx, 1);
  for (size_t i = 0; i < costs.size(); ++i) {
    const std::string row = Detail + "/Costs/Cost:" + std::to_string(i + 1);
    const auto* owned = FindBelow<engine::Text>(portal.Object(), row + "/Owned");
    const auto* needed = FindBelow<engine::Text>(portal.Object(), row + "/Needed");
    ASSERT_TRUE(owned && needed) << row;
    const BigDouble have = costs[i].point - BigDouble(i == 0 ? 1.0 : 0.0);
    EXPECT_EQ(GetText(*owned), have.ToDisplayText()) << row;
    EXPECT_EQ(GetText(*needed), "/" + costs[i].point.ToDisplayText()) << row;
    // Compares two truths, so it fails both when the short row lacks the shortfall colour and when
    // a covered row has it.
    EXPECT_EQ(owned->color == PortalEquipmentView::Shortfall_Color, i == 0) << row;
    // The icon outline is on for money types numbered above 100, which includes the area resources
    // such as Desert's 301 to 305, and off for the rest.
    EXPECT_EQ(FindBelow<engine::Image>(portal.Object(), row + "/Outline")->Enabled(),
              static_cast<int>(costs[i].moneyType) > 100)
        << row;
  }
  EXPECT_FALSE(Shown(portal, Detail + "/Costs/Cost:13"));
  EXPECT_EQ(TextAt(portal, Detail + "/ButtonUpgrade/Label"), Text("재료부족"));
  Press(portal, Detail + "/ButtonUpgrade");
  EXPECT_EQ(TakePopup(), "");
  // The second cost was fully covered, so it would show a payment begun before the shortage in the
  // first was noticed.
  EXPECT_EQ(Money(costs[1].moneyType), costs[1].point);  // nothing spent
  EXPECT_FALSE(Battle().GetPortalEquipmentData(1).IsMaked(1));
}

TEST_F(EquipmentViewTest, AnUnpaintedPartIconShowsThePlaceholder) {
  equipment.Open(AreaType::Forest);
  const std::string name = Set(AreaType::Forest, StageLevelType::Level1).equipmentDatas[0].icon;
  // This may be null when the icon has no picture. Either case is accepted below, so the check
  // holds whether or not the art exists; the two direct calls after it cover the fallback itself.
  const Sprite painted = sprites.GetUIIcon(name);
  const Sprite shown =
      FindBelow<engine::Image>(equipment.Object(), Panel + "/Parts/cell:1/Icon")->bitmap;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown, painted ? painted : PlaceholderItemIcon());
  EXPECT_EQ(ItemIconOrPlaceholder(&sprites, "Equipment/Nowhere/Helmet"), PlaceholderItemIcon());
  // Without a sprite source the function must still return the placeholder, not dereference the
  // null pointer.
  EXPECT_EQ(ItemIconOrPlaceholder(nullptr, ""), PlaceholderItemIcon());
  // Its picture has a clear ground (a black tint leaves a silhouette, not a box).
  const engine::Bitmap& b = *PlaceholderItemIcon();
  // The corner is fully transparent and the centre is not.
  EXPECT_EQ(b.At(0, 0).a, 0);
  EXPECT_GT(b.At(b.Width() / 2, b.Height() / 2).a, 0);
}

// The way in and out: the area screen's equipment card opens the screen on its area and the
// screen returns to the area screen; opened from home, closing leaves the area screen shut.
TEST(EquipmentScreens, TheAreaScreenOpensItAndGetsItBack) {
  test::StageScene s;
  std::string error;
  // The callback keeps the builder's message, so a failed build reports its reason in the
  // assertion.
  ASSERT_TRUE(BuildEquipmentScreens(s.ui.scene, s.canvas, [&](const std::string& e) { error = e; }))
      << error;
  EquipmentView* view = EquipmentView::Inst();
  ASSERT_NE(view, nullptr);
  view->LateStart();
  // Ruins is opened here so that the later checks can show the area being handed to the equipment
  // screen and still selected on return.
  s.area->Open(AreaType::Ruins);
  test::StageScene::Click(*s.area, "RootView/Panel/EquipmentButton");
  EXPECT_EQ(s.DismissAll(), std::vector<std::string>{});  // no "coming soon"
  EXPECT_TRUE(view->IsActive());
  EXPECT_FALSE(s.area->IsActive());
  EXPECT_EQ(view->curSelectAreaIdx, AreaType::Ruins);
  EXPECT_EQ(GetText(*view->nameText), "Ruins");
  // Closing with the back key has to bring the area screen back, since that is where this visit
  // began.
  s.ui.Back();
  EXPECT_FALSE(view->IsActive());
  EXPECT_TRUE(s.area->IsActive());
  EXPECT_EQ(s.area->curSelectAreaIdx, AreaType::Ruins);

  // The area screen is shut first; otherwise the last check could not tell whether closing the
  // equipment screen had reopened it. Coming after a visit from the area screen, this also shows
  // that the earlier way back is not remembered.
  s.area->Close();
  view->OpenFromHome(AreaType::Snow);
  view->Close();
  EXPECT_FALSE(s.area->IsActive());
}

}  // namespace
}  // namespace bw
