#pragma once
// The settings screen, power saving and the first-run views built from their layouts in a
// headless scene, over the game's data and fresh records saved to an in-memory store.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/UserDataBase.h"
#include "data/GameDataBase.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/headless/HeadlessAudio.h"
#include "save/DataBaseRoot.h"
#include "save/RecordCodecs.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"
#include "services/settings/FirstRunViews.h"
#include "services/settings/SettingView.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/ColorSystem.h"
#include "ui/Localization.h"
#include "ui/SoundSystem.h"

namespace bw::test {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(data->LoadDataFolder(BW_SOURCE_DIR "/assets/data", &error)) << error;
    UserInfoDataBase::inst = std::make_shared<UserInfoDataBase>();
    UserBattleDataBase::inst = std::make_shared<UserBattleDataBase>();
    InstallRecordCodecs();
    DataBaseRoot::SetStore(&store);
    DataBaseRoot::userDataBaseList = {UserInfoDataBase::inst, UserBattleDataBase::inst};
    SetUiTranslator([this](std::string_view key) { return data->FindLocalizationsText(key); });
    sound.LateStart();
    settings.reloadMainScene = [this] { ++reloads; };
    settings.openLink = [this](const std::string& url) {
      opened.push_back(url);
      return linkError;
    };
    settings.LateStart();
  }
  void TearDown() override {
    SetUiTranslator(nullptr);
    DataBaseRoot::userDataBaseList.clear();
    DataBaseRoot::SetStore(nullptr);
  }

  static UserInfoDataBase& Profile() { return UserInfoDataBase::Inst(); }
  /// The profile as stored (what survives a reload); a fresh record when none is stored.
  UserInfoDataBase Stored() const {
    const std::string text = store.GetString(std::string(UserInfoDataBase::Type_Name));
    if (text.empty()) return {};
    return *UserDataBase<UserInfoDataBase>::Codec()->Decode(text).value;
  }
  /// What the popup shows ("" when hidden); dismisses it.
  std::string TakePopup() {
    if (!popup.IsActive()) return "";
    std::string shown = GetText(*popup.centerText);
    popup.Close();
    return shown;
  }
  std::string Text(std::string_view key) const { return data->FindLocalizationsText(key); }

  static LayoutLoader& Loader() {
    static LayoutLoader* loader = new LayoutLoader();  // kept for the process: layouts are cached
    return *loader;
  }

  UiScene ui;
  std::unique_ptr<GameDataBase> data = std::make_unique<GameDataBase>();
  engine::MemoryPreferenceStore store;
  engine::HeadlessAudio audio;
  ColorSystem& colors = ui.scene.CreateObject("ColorSystem").AddComponent<ColorSystem>();
  SoundSystem& sound = ui.scene.CreateObject("SoundSystem").AddComponent<SoundSystem>(&audio);
  PopupView& popup = MakePopupView(ui.scene);
  SettingView& settings = Loader().BuildView<SettingView>(ui.scene, "SettingView");
  int reloads = 0;
  std::vector<std::string> opened;
  std::string linkError;
};

}  // namespace bw::test
