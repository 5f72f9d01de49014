// A purchase made by the simulator leaves the same records as the same purchase made on the
// screen that sells it: one purchase of every family the simulator buys from.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "Offers.h"
#include "core/EnumTraits.h"
#include "core/nrbf/NrbfSave.h"
#include "tests/ui/HeroScreenFixture.h"
#include "ui/EquipmentView.h"
#include "ui/GuildAnimalView.h"
#include "ui/GuildFellowView.h"
#include "ui/PortalResUpgradeView.h"
#include "ui/ServantNormalView.h"
#include "ui/ViewButtons.h"
#include "ui/ViewLookup.h"
#include "ui/WeaponStaffView.h"
#include "ui/WeaponSwordView.h"

namespace bw {
namespace {

using test::HeroScreenTest;

// Makes each purchase twice from the same starting records, once through the buttons of its screen
// and once through the simulator's offers, and compares the two results as serialised text. The
// screens and the simulator work on the same static records, so these are saved before the first
// purchase and put back before the second. A case supplies the levels it needs and the presses
// that buy, and the test body does the rest. The simulator also reads the stats held by the stat
// screen, which is why that screen is activated in every case.
class PurchaseAgreementTest : public HeroScreenTest {
 protected:
  void SetUp() override {
    HeroScreenTest::SetUp();
    // The casts give the six unrelated view types one common pointer type, so that a single loop
    // can start them.
    for (ILateStart* v :
         {static_cast<ILateStart*>(&staff), static_cast<ILateStart*>(&sword),
          static_cast<ILateStart*>(&fellows), static_cast<ILateStart*>(&animals),
          static_cast<ILateStart*>(&servants), static_cast<ILateStart*>(&equipment)}) {
      v->LateStart();
    }
  }
  static UserBattleDataBase& Progress() { return UserBattleDataBase::Inst(); }
  /// Both records as stored.
  static std::string Records() {
    // Serialising both records means a difference in any stored field shows up, including side
    // effects outside the levels and money that a purchase obviously touches.
    return nrbf::SaveToBase64(Profile()) + "|" + nrbf::SaveToBase64(Progress());
  }
  template <class Tab>
  static void Select(Tab& tab, int idx) {
    // The tab is activated and its list laid out before an entry is picked, since no frame is
    // ticked in between that could do it.
    tab.ActiveAction();
    tab.List()->Arrange(472.0f);
    tab.ButtonDetailInfo(idx);
  }
  template <class View>
  static void Press(View& view, const std::string& path) {
    auto* b = FindBelow<engine::Button>(view.Object(), path);
    // A fatal assertion in a helper leaves only the helper: a wrong path is recorded as a failure
    // and the click is skipped, but the calling test goes on.
    ASSERT_NE(b, nullptr) << path;
    b->Click();
  }

  WeaponStaffView& staff = Loader().BuildView<WeaponStaffView>(ui.scene, "WeaponStaffView");
  WeaponSwordView& sword = Loader().BuildView<WeaponSwordView>(ui.scene, "WeaponSwordView");
  GuildFellowView& fellows = Loader().BuildView<GuildFellowView>(ui.scene, "GuildFellowView");
  GuildAnimalView& animals = Loader().BuildView<GuildAnimalView>(ui.scene, "GuildAnimalView");
  ServantNormalView& servants =
      Loader().BuildView<ServantNormalView>(ui.scene, "ServantNormalView");
  EquipmentView& equipment = Loader().BuildView<EquipmentView>(ui.scene, "EquipmentView");
  PortalResUpgradeView& res =
      Loader().BuildView<PortalResUpgradeView>(ui.scene, "PortalResUpgradeView");
};

TEST_F(PurchaseAgreementTest, SimulatorAndScreenLeaveTheSameRecords) {
  struct Case {
    sim::Family family;
    int32_t index;
    std::function<void()> prepare;  // levels and gates before the purchase
    std::function<void()> press;    // the purchase on its screen
  };
  const std::vector<Case> cases = {
      {sim::Family::Stat, 2, [] { SetLevel(UpgradeType::Stat, 2, 3); },
       [&] { stat.ButtonUpgrade(2); }},
      {sim::Family::Magic, 2,
       [] {
         SetLevel(UpgradeType::Magic, 1, 10);  // magic 2 needs magic 1 past level 4
         SetLevel(UpgradeType::Magic, 2, 7);
       },
       [&] {
         magic.ActiveAction();
         magic.curSelectIdx = 2;
         magic.ButtonUpgrade();
       }},
      {sim::Family::Staff, 3,
       [] {
         SetLevel(UpgradeType::Staff, 1, 10);
         SetLevel(UpgradeType::Staff, 2, 10);
         SetLevel(UpgradeType::Staff, 3, 4);
       },
       [&] {
         Select(staff, 3);
         staff.ButtonUpgrade();
       }},
      {sim::Family::Sword, 2, [] { SetLevel(UpgradeType::Sword, 1, 10); },
       [&] {
         Select(sword, 2);
         sword.ButtonUpgrade();
       }},
      {sim::Family::Fellow, 2, [] {},
       [&] {
         fellows.ActiveAction();
         fellows.ButtonDetailInfo(2);
         fellows.ButtonUpgrade();
       }},
      // Animal 3's first bonus hands out Forest boss keys: the battle record changes too.
      {sim::Family::Animal, 3, [] {},
       [&] {
         animals.ActiveAction();
         animals.ButtonDetailInfo(3);
         animals.ButtonUpgrade();
       }},
      {sim::Family::Servant, 2,
       [] {
         // This case prepares both records, as it sets stage progress in the battle record and
         // servant levels in the profile.
         Progress()
             .GetClearStageData(AreaType::Snow, BattleModeType::Normal, StageLevelType::Level2)
             .clearStageNum = 50;
         Profile().servantUpgradeLevel = 1;
         Profile().equipedServantIdx = 1;
       },
       [&] {
         Select(servants, 2);
         servants.ButtonUpgrade();
       }},
      {sim::Family::Equipment, 2, [] {},
       [&] {
         // The area opened here has to match the one the offer search asks for further down, as
         // equipment is sold per area.
         equipment.Open(AreaType::Forest);
         Press(equipment, "RootView/Panel/Parts/cell:2");
         Press(equipment, "RootView/Panel/Detail/ButtonUpgrade");
       }},
      {sim::Family::PortalRes, 3, [] { SetLevel(UpgradeType::PortalRes, 3, 2); },
       [&] {
         res.ButtonSetIdxSelect(3);
         res.ButtonUpgrade();
       }},
  };
  // Collects the families that were really run, for the completeness check after the loop.
  std::set<sim::Family> covered;
  for (const Case& c : cases) {
    SCOPED_TRACE(sim::FamilyName(c.family) + std::to_string(c.index));
    covered.insert(c.family);
    *UserInfoDataBase::inst = UserInfoDataBase{};
    *UserBattleDataBase::inst = UserBattleDataBase{};
    // The language is set again for each case because the reset above has just replaced the whole
    // profile.
    Profile().language = UserInfoDataBase::Language_English;
    c.prepare();
    // Every currency held in plenty, so that reading a balance adds no entry on either side.
    for (MoneyType m : EnumValues<MoneyType>()) SetMoney(m, BigDouble(1.0, 60));
    stat.ActiveAction();
    // The mana is written after the screen is activated, so that activation cannot overwrite it,
    // and it is large enough never to limit a purchase.
    stat.allStats[StatType::TotalMana] = BigDouble(1.0, 100);
    moneyBar.RefreshMoneys();
    // The copies are taken after the screens have been activated and the balances read, so any
    // entry those steps add is part of both starting points. They are later assigned into the
    // existing record objects, which keeps references to those objects valid.
    const UserInfoDataBase profileBefore = Profile();
    const UserBattleDataBase progressBefore = Progress();

    c.press();
    const std::string byScreen = Records();
    // Without this check, a press that did nothing and a simulator that did nothing would agree
    // and pass. The comparison is written as a plain condition so that a failure does not print
    // the long texts.
    ASSERT_TRUE(byScreen !=
                nrbf::SaveToBase64(profileBefore) + "|" + nrbf::SaveToBase64(progressBefore))
        << "the screen bought nothing";

    *UserInfoDataBase::inst = profileBefore;
    *UserBattleDataBase::inst = progressBefore;
    const auto offers = sim::ListOffers(*data, Profile(), Progress(), stat.allStats);
    const sim::Offer* offer = nullptr;
    // Family and index single out an offer except for equipment, where the same index is sold for
    // several areas and levels; there the first level of Forest is meant, as on the screen.
    for (const sim::Offer& o : offers)
      if (o.family == c.family && o.index == c.index &&
          (c.family != sim::Family::Equipment ||
           (o.area == AreaType::Forest && o.level == StageLevelType::Level1)))
        offer = &o;
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->Affordable());
    ASSERT_TRUE(sim::Buy(*offer, *data, Profile(), Progress(), stat.allStats));
    const std::string bySim = Records();
    // On a difference the message gives the position of the first differing character. The form of
    // mismatch with both ends also copes with texts of unequal length.
    EXPECT_TRUE(bySim == byScreen)
        << "the stored records differ from character "
        << std::mismatch(bySim.begin(), bySim.end(), byScreen.begin(), byScreen.end()).first -
               bySim.begin();
  }
  // The nine cases cover nine families. A family added to the simulator without a case here makes
  // the counts differ and fails the test.
  EXPECT_EQ(covered.size(), sim::AllFamilies().size()) << "a family the simulator buys is untested";
}

}  // namespace
}  // namespace bw
