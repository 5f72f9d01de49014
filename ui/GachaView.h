#pragma once
// The polymorph gacha: draws forms for Money3 from the eight forms above its level, shows the
// batch in a grid, and is upgraded with Money2 to move that window up. The draws, prices and
// refusals are the gacha rules'; the screen draws and asks.
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ILateStart.h"
#include "engine/Random.h"
#include "rules/Gacha.h"
#include "ui/BaseViewEscapeStatic.h"
#include "ui/ScreenContext.h"

namespace bw {

/// The gacha screen; a back-key view.
class GachaView : public BaseViewEscapeStatic<GachaView>, public ILateStart {
 public:
  /// One form of the last batch.
  using GachaResultData = rules::GachaResultData;
  /// Result grid below 60 results: 5 columns at full size; from 60: 15 columns at 0.7.
  static constexpr int Small_Batch_Columns = 5;
  static constexpr int Large_Batch_Columns = 15;
  static constexpr float Large_Batch_Scale = 0.7f;

  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Text> levelText;
  /// The icon of the form the window starts at.
  engine::Ref<engine::Image> windowIcon;
  /// The forms the next draw can give.
  engine::Ref<engine::Text> rangeText;
  /// The chance of each form of the window, in two columns.
  engine::Ref<engine::Text> chanceText;
  engine::Ref<engine::Text> chanceText2;
  engine::Ref<engine::Text> costText;
  engine::Ref<engine::Button> upgradeButton;
  /// The draw buttons, named "ButtonGacha:N" for N draws.
  engine::Ref<engine::GameObject> drawButtonsRoot;
  engine::Ref<engine::GameObject> resultPopupObj;
  /// The result cells, cell k (1-based) the k-th result.
  engine::Ref<engine::GameObject> resultListTrans;
  std::vector<GachaResultData> results;

  ScreenContext context;
  /// The draws' random source; null: one seeded from the device on first use (the scene's
  /// own source starts from the same seed at every launch unless told otherwise, which would
  /// repeat a player's draws after each restart).
  engine::IRandom* random = nullptr;

  void BindLayout(LayoutBinder& binder) override;
  /// Connects the draw buttons (each passes its number of draws) and the upgrade (once).
  void LateStart() override;
  /// Refused with "InvasionHint-6" until the Mine's first level is cleared.
  void Open() override;
  void RefreshView();
  void ShowResultView();
  void ButtonUpgrade();
  void ButtonGacha(int32_t gachaCount);

  /// Columns and scale of the result grid for `count` results.
  static int ResultColumns(size_t count);
  static float ResultScale(size_t count);

 private:
  void Notice(std::string_view key);
  engine::IRandom& Random();
  std::unique_ptr<engine::IRandom> ownRandom_;
  /// The draw buttons with the draws each passes.
  std::vector<std::pair<engine::Ref<engine::GameObject>, int32_t>> drawButtons_;
  bool lateStarted_ = false;
};

}  // namespace bw
