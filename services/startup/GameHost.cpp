/*
 * Passes the main controller's requests on to the records, the games service and the screens. Data
 * and record work goes straight to the database classes, while opening the home screen, refreshing
 * the currencies and showing the first-run views run through callbacks set from outside, where an
 * empty one is skipped. Views and the games service are looked up on every call, so the host holds
 * no pointer to them and passes over one that is absent.
 */
#include "services/startup/GameHost.h"

#include <iostream>

#include "data/GameDataBase.h"
#include "engine/scene/GameObject.h"
#include "rules/Achievements.h"
#include "save/DataBaseRoot.h"
#include "save/UserInfoDataBase.h"
#include "services/cloud/GoogleServiceSystem.h"
#include "services/startup/StartupVersionCheck.h"
#include "ui/DailyRewardView.h"
#include "ui/HomeView.h"
#include "ui/Localization.h"

namespace bw {

void GameHost::LoadUserData() { DataBaseRoot::LoadUserData(); }

void GameHost::LoadGameData() {
  DataBaseRoot::LoadGameData();
  // The translator finds the database anew for every key, so it keeps no pointer that could
  // outlive the scene owning the data; without a database the key itself is the text.
  SetUiTranslator([](std::string_view key) {
    GameDataBase* data = GameDataBase::Inst();
    return data ? data->FindLocalizationsText(key) : std::string(key);
  });
}

void GameHost::LocalizeAll(engine::GameObject& root) { LocalizeTexts(root); }

void GameHost::OpenHome() {
  if (openHome) openHome();
}

void GameHost::RefreshMoneys() {
  if (refreshMoneys) refreshMoneys();
}

void GameHost::SaveAll() {
  // A failed write is only logged, and the game goes on.
  if (!DataBaseRoot::SaveUserDataAll()) Log("save: the records could not be written to disk");
}

void GameHost::AddPlayTime(int seconds) {
  UserDataBase<UserInfoDataBase>::Inst().AddAchievementCount(AchievementType::PlayTime, seconds);
}

bool GameHost::IsAchievementMarkShown() {
  HomeView* home = HomeView::Inst();
  return home != nullptr && home->IsAchievementMarkShown();
}

void GameHost::ShowAchievementMark() {
  if (HomeView* home = HomeView::Inst()) home->ShowAchievementMark();
}

bool GameHost::AnyAchievementCollectable() {
  return rules::AnyAchievementCollectable(UserDataBase<UserInfoDataBase>::Inst());
}

void GameHost::AfterHomeOpened() {
  if (afterHomeOpened) afterHomeOpened();
  // A player who signed in once signs in again by themselves at every start.
  GoogleServiceSystem* games = GoogleServiceSystem::Inst();
  if (games && UserDataBase<UserInfoDataBase>::Inst().socialLogin) games->LoginGPGS();
}

void GameHost::VersionCheck() {
  StartupVersionCheckHooks hooks;
  hooks.bugUserIds = bugUserIds;
  hooks.cloudSaveFresh = [] {
    // A signed-in player's cloud copy is overwritten with the fresh records.
    GoogleServiceSystem* games = GoogleServiceSystem::Inst();
    // False tells the caller that no cloud save was started; true means one was asked for, not
    // that it has finished.
    if (games == nullptr || !games->IsSignedIn()) return false;
    games->SaveGameData();
    return true;
  };
  hooks.reloadTitle = reloadTitle;
  // Goes through Log, so the lines still reach std::clog when no log callback is set.
  hooks.log = [this](const std::string& line) { Log(line); };
  RunStartupVersionCheck(hooks);
}

namespace {
void CheckDailyMark() {
  if (DailyRewardView* daily = DailyRewardView::Inst()) daily->CheckAllowRewarding();
}
}  // namespace

void GameHost::AfterAutoSave() {
  CheckDailyMark();
  // The autosave's silent cloud copy, when signed in.
  GoogleServiceSystem* games = GoogleServiceSystem::Inst();
  if (games && games->IsSignedIn()) games->SaveGameData();
}

void GameHost::OnServerTimeUpdated() { CheckDailyMark(); }

void GameHost::Log(const std::string& line) {
  if (log) {
    log(line);
  } else {
    std::clog << line << "\n";
  }
}

}  // namespace bw
