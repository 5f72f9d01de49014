/*
 * Prepares the hero screen for tests in two steps: member initialisers build the scene, the colour
 * and sprite systems, the popup and the views, then SetUp loads the data, installs new records and
 * runs the views' late start. Tests write levels and money straight into the profile singleton,
 * act on the views, and read the result back as popup or currency-bar text. Clock, records, store
 * and translator are process-wide state, so two of these fixtures can't be live at once.
 */
#pragma once
// The hero screen's two tabs and the slot view built from their layouts in a headless scene,
// over the game's data and fresh records saved to an in-memory store.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/ServerTime.h"
#include "data/GameDataBase.h"
#include "engine/MemoryPreferenceStore.h"
#include "save/DataBaseRoot.h"
#include "save/RecordCodecs.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/ColorSystem.h"
#include "ui/Localization.h"
#include "ui/MoneyView.h"
#include "ui/SorvikMagicSlotView.h"
#include "ui/SorvikMagicView.h"
#include "ui/SorvikStatView.h"
#include "ui/SpriteSystem.h"

namespace bw::test {

class HeroScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ServerTime::UtcTime = DateTime::FromUnixSeconds(1'767'225'600);
    std::string error;
    // A failed load ends SetUp here; GoogleTest then skips the test body but still runs TearDown.
    ASSERT_TRUE(data->LoadDataFolder(BW_SOURCE_DIR "/assets/data", &error)) << error;
    UserInfoDataBase::inst = std::make_shared<UserInfoDataBase>();
    UserBattleDataBase::inst = std::make_shared<UserBattleDataBase>();
    Profile().language = UserInfoDataBase::Language_English;
    InstallRecordCodecs();
    DataBaseRoot::SetStore(&store);
    DataBaseRoot::userDataBaseList = {UserInfoDataBase::inst, UserBattleDataBase::inst};
    // The lambda captures this fixture, so TearDown has to remove it before the fixture's data
    // goes away.
    SetUiTranslator([this](std::string_view key) { return data->FindLocalizationsText(key); });
    // The views were built before SetUp ran, so their late start waits until data, records and
    // translator are in place. The casts give the list one element type.
    for (auto* v : {static_cast<ILateStart*>(&stat), static_cast<ILateStart*>(&magic),
                    static_cast<ILateStart*>(&slots), static_cast<ILateStart*>(&moneyBar)}) {
      v->LateStart();
    }
  }
  // Unhooks the translator and the store, which point into this fixture, and empties the record
  // list. The record singletons stay until the next SetUp replaces them.
  void TearDown() override {
    SetUiTranslator(nullptr);
    DataBaseRoot::userDataBaseList.clear();
    DataBaseRoot::SetStore(nullptr);
  }

  static UserInfoDataBase& Profile() { return UserInfoDataBase::Inst(); }
  static BigDouble Money(MoneyType type) { return Profile().GetMoney(type); }
  static void SetMoney(MoneyType type, BigDouble v) { Profile().moneys.Set(type, v); }
  static void SetLevel(UpgradeType type, int32_t idx, int64_t level) {
    Profile().GetUpgradeData(type, idx).level = level;
  }
  static int64_t Level(UpgradeType type, int32_t idx) {
    return Profile().GetUpgradeData(type, idx).level;
  }
  /// What the popup shows: "title|message", or "" when hidden; dismisses it.
  std::string TakePopup() {
    if (!popup.IsActive()) return "";
    std::string shown = GetText(*popup.subjectText) + "|" + GetText(*popup.centerText);
    popup.Close();
    return shown;
  }
  /// What the currency bar shows for Money1 to Money3 (it is redrawn only when told to).
  std::string Bar(MoneyType type) const {
    const engine::Text* t = type == MoneyType::Money1   ? moneyBar.money1Text.Get()
                            : type == MoneyType::Money2 ? moneyBar.money2Text.Get()
                                                        : moneyBar.money3Text.Get();
    return GetText(*t);
  }
  std::string Text(std::string_view key) const { return data->FindLocalizationsText(key); }

  static LayoutLoader& Loader() {
    static LayoutLoader* loader = new LayoutLoader();  // kept for the process: layouts are cached
    return *loader;
  }

  // Must stay the first member: the references below are bound to objects made in its scene, and
  // being declared first it is destroyed last.
  UiScene ui;
  std::unique_ptr<GameDataBase> data = std::make_unique<GameDataBase>();
  ColorSystem& colors = ui.scene.CreateObject("ColorSystem").AddComponent<ColorSystem>();
  SpriteSystem& sprites = ui.scene.CreateObject("SpriteSystem").AddComponent<SpriteSystem>();
  PopupView& popup = MakePopupView(ui.scene);
  SorvikStatView& stat = Loader().BuildView<SorvikStatView>(ui.scene, "SorvikStatView");
  SorvikMagicView& magic = Loader().BuildView<SorvikMagicView>(ui.scene, "SorvikMagicView");
  SorvikMagicSlotView& slots =
      Loader().BuildView<SorvikMagicSlotView>(ui.scene, "SorvikMagicSlotView");
  engine::MemoryPreferenceStore store;
  MoneyView& moneyBar = Loader().BuildView<MoneyView>(ui.scene, "MoneyView");
};

}  // namespace bw::test
