#pragma once
// The currency bar along the top of the screen: Money1 to Money4 with their icons.
#include <array>

#include "core/ILateStart.h"
#include "ui/BaseViewStatic.h"

namespace bw {

/// Scene singleton showing the four currencies; the Money4 row is shown only at home.
class MoneyView : public BaseViewStatic<MoneyView>, public ILateStart {
 public:
  /// How many times each cap hint may show while the app runs.
  static constexpr int Max_Cap_Hints = 2;

  engine::Ref<engine::Text> money1Text;
  engine::Ref<engine::Text> money2Text;
  engine::Ref<engine::Text> money3Text;
  engine::Ref<engine::Text> money4Text;
  /// Cap hints shown so far for Money2, Money3 and Money4 (not saved).
  int opened1 = 0;
  int opened2 = 0;
  int opened3 = 0;
  std::array<engine::Ref<engine::Image>, 4> moneyIcons;
  /// The Money4 row (icon and amount).
  engine::Ref<engine::GameObject> money4Row;

  void BindLayout(LayoutBinder& binder) override;
  /// Puts the currency icons in place.
  void LateStart() override;
  /// Shows every amount; a currency at its cap shows its hint (at most twice per run).
  void RefreshMoneys();
  void ShowMoney4(bool shown);
};

}  // namespace bw
