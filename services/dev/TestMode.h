#pragma once
// The developer panel of a development run: buttons that write progress straight into the
// saved records (F9 shows and hides it). Never built in normal play.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/BigDouble.h"
#include "engine/platform/InputState.h"
#include "rules/DevProfiles.h"
#include "ui/BaseViewEscapeStatic.h"
#include "ui/ScreenContext.h"

namespace bw {

/// The test panel; a back-key view.
class TestMode : public BaseViewEscapeStatic<TestMode> {
 public:
  static constexpr const char* Toggle_Key = "F9";

  BigDouble addMoneyValue = BigDouble(100.0);
  int64_t achievementPoint = 100;
  int64_t magicLevel = 26;
  BigDouble magicExp = BigDouble(5000.0);
  int32_t comMissionNum = 38;
  int64_t clearPortalStageNum = 0;

  ScreenContext context;
  /// The frame's keys (null: the panel is opened only by code).
  const engine::InputState* input = nullptr;
  /// The device's UTC clock for the boss key buttons (null: the server clock).
  std::function<DateTime()> now;
  engine::Ref<engine::Button> closeButton;

  void BindLayout(LayoutBinder& binder) override;

  void ButtonAddAllMoneys();
  void ButtonRemoveAllMoneys();
  void ButtonStageNormalAllClear(bool add);
  void ButtonStageBossAllClear(bool add);
  void ButtonAddAllEquipment(bool add);
  void ButtonAddAllPortalEquipment(bool add, bool full);
  void ButtonAddAchievements();
  void ButtonSetMagicLevel();
  void ButtonAddMagicExp();
  void ButtonFullLevel();
  void ButtonMiddleLevel();
  void ButtonChangePolymorph(bool right);
  void ButtonAddStatLevel(int num);
  void ButtonBossKeyTimeSetAdd();
  void ButtonBossKeyTimeSetReturn();
  void ButtonAddPLevel(bool add);
  void ButtonAllStageClear();
  void ButtonSetMissionComCount();
  void ButtonSetClearPortalStageNum();

  /// Runs the panel button named `name` ("ButtonStageNormalAllClear:1"); false when unknown.
  bool Press(const std::string& name);

 protected:
  void Update(float dt) override;

 private:
  /// Saves every record and redraws the screens that show what changed.
  void SaveAndRefresh();
  rules::DevRecords Records() const;
};

}  // namespace bw
