/*
 * Wires the games service into the main scene: it fills a set of callbacks, hands them to
 * GoogleServiceSystem, then builds the save and leaderboard views and hooks them to the invasion
 * and settings screens. The callbacks look up their views when called, so the service can be
 * created before those views exist. DevildomInvasionView and SettingView must already exist here,
 * or their buttons are not connected.
 */
#include "services/cloud/CloudScreens.h"

#include <exception>

#include "core/DataBaseRegistry.h"
#include "core/ServerTime.h"
#include "data/GameDataBase.h"
#include "save/UserBattleDataBase.h"
#include "save/UserInfoDataBase.h"
#include "services/cloud/GoogleServiceSystem.h"
#include "services/cloud/LeaderboardView.h"
#include "services/cloud/SaveView.h"
#include "services/settings/SettingView.h"
#include "ui/DevildomInvasionView.h"
#include "ui/LayoutLoader.h"
#include "ui/Localization.h"
#include "ui/PopupView.h"

namespace bw {

bool BuildCloudScreens(engine::Scene& scene, engine::GameObject& canvas,
                       const StartupContext& context) {
  GamesServiceLinks links;
  links.http = context.http;
  links.serviceUrl = context.gamesServiceUrl;
  links.accountStore = context.accountStore;
  links.profile = [] { return &UserDataBase<UserInfoDataBase>::Inst(); };
  links.battle = [] { return &UserDataBase<UserBattleDataBase>::Inst(); };
  links.totalMagicPowerExponent = []() -> int64_t {
    const GameDataBase* data = GameDataBase::Inst();
    // Without game data, or without the stat in the sheet, the exponent is reported as 0.
    if (!data) return 0;
    const StatSheet stats = data->GetAllStats();
    auto it = stats.find(StatType::TotalMagicPower);
    return it == stats.end() ? 0 : it->second.exponent;
  };
  links.serverNow = [] { return ServerTime::UtcTime; };
  links.ask = [](const std::string& text, std::function<void(bool)> answer) {
    if (PopupView* popup = PopupView::Inst()) {
      popup->OpenActionPopup(text, std::move(answer), true);
    } else {
      // With no popup to ask through, the question counts as declined, so the caller still gets
      // its answer.
      answer(false);
    }
  };
  links.tell = [](const std::string& text, bool positive) {
    if (PopupView* popup = PopupView::Inst()) popup->OpenTextPopup(text, positive);
  };
  links.translate = [](const std::string& key) { return Translate(key); };
  links.showLeaderboard = [](const std::string& board) {
    if (LeaderboardView* view = LeaderboardView::Inst()) view->OpenBoard(board);
  };
  links.showPlayerId = [](const std::string& id) {
    if (SaveView* view = SaveView::Inst()) view->SetPlayerId(id);
  };
  links.log = context.log;
  // Created outside the try block, so a layout failure below still leaves the service in the
  // scene.
  scene.CreateObject("GoogleServiceSystem").AddComponent<GoogleServiceSystem>(std::move(links));

  static LayoutLoader loader;  // layouts are parsed once per process
  bool ok = true;
  try {
    SaveView& save = loader.BuildView<SaveView>(scene, "SaveView", &canvas);
    save.reloadTitle = [scenes = context.scenes] {
      if (scenes) scenes->LoadScene("Title");
    };
    loader.BuildView<LeaderboardView>(scene, "LeaderboardView", &canvas);
    if (DevildomInvasionView* invasion = DevildomInvasionView::Inst()) {
      invasion->showRank = [] {
        GoogleServiceSystem* games = GoogleServiceSystem::Inst();
        if (!games) return;
        // A signed-out player only starts the login here; the ranking needs another request
        // afterwards.
        if (!games->IsSignedIn()) {
          games->LoginGPGS();
          return;
        }
        // The leaderboard is opened from the callback passed to the score posting, not directly
        // after the call.
        games->PostAllScore(
            [games] { games->ShowLeaderboardUI(GPGSIds::leaderboard_highest_devildom_stage); });
      };
    }
    if (SettingView* settings = SettingView::Inst()) {
      settings->openSaveView = [] {
        if (SaveView* view = SaveView::Inst()) view->Open();
      };
    }
  } catch (const std::exception& e) {
    // A layout error is logged and reported as false; views built before it are not removed here.
    if (context.log) context.log(std::string("UI layout: ") + e.what());
    ok = false;
  }
  return ok;
}

}  // namespace bw
