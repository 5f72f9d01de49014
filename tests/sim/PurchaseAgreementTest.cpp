// A purchase made by the simulator leaves the same records as the same purchase made on the
// hero screen.
#include <gtest/gtest.h>

#include "Offers.h"
#include "core/nrbf/NrbfSave.h"
#include "tests/ui/HeroScreenFixture.h"

namespace bw {
namespace {

using test::HeroScreenTest;

class PurchaseAgreementTest : public HeroScreenTest {};

TEST_F(PurchaseAgreementTest, SimulatorAndScreenLeaveTheSameRecords) {
  struct Case {
    sim::Family family;
    int32_t index;
    int64_t level;
  };
  for (const Case& c : {Case{sim::Family::Stat, 2, 3}, Case{sim::Family::Magic, 2, 7}}) {
    SCOPED_TRACE(sim::FamilyName(c.family) + std::to_string(c.index));
    const UpgradeType type = c.family == sim::Family::Stat ? UpgradeType::Stat : UpgradeType::Magic;
    SetLevel(UpgradeType::Magic, 1, 10);  // magic 2 needs magic 1 past level 4
    SetLevel(type, c.index, c.level);
    SetMoney(MoneyType::Money1, BigDouble(1.0, 30));
    SetMoney(MoneyType::Money2, BigDouble(1.0, 30));
    stat.ActiveAction();
    stat.allStats[StatType::TotalMana] = BigDouble(1.0, 100);
    moneyBar.RefreshMoneys();  // its reads enter the shown currencies in the records
    const UserInfoDataBase before = Profile();

    if (c.family == sim::Family::Stat) {
      stat.ButtonUpgrade(c.index);
    } else {
      magic.ActiveAction();
      magic.curSelectIdx = c.index;
      magic.ButtonUpgrade();
    }
    const std::string byScreen = nrbf::SaveToBase64(Profile());
    ASSERT_EQ(Level(type, c.index), c.level + 1);

    UserInfoDataBase bySim = before;
    const auto offers = sim::ListOffers(*data, bySim, UserBattleDataBase::Inst());
    const sim::Offer* offer = nullptr;
    for (const sim::Offer& o : offers)
      if (o.family == c.family && o.index == c.index) offer = &o;
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(sim::Buy(*offer, bySim, stat.allStats));
    EXPECT_EQ(nrbf::SaveToBase64(bySim), byScreen);
    *UserInfoDataBase::inst = before;
  }
}

}  // namespace
}  // namespace bw
