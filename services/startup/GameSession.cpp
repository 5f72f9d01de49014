#include "services/startup/GameSession.h"

#include <iostream>

#include "boot/MainSystem.h"
#include "core/DataBaseRegistry.h"
#include "core/UserDataBase.h"
#include "engine/Http.h"
#include "engine/platform/StartupTimes.h"
#include "save/UserInfoDataBase.h"
#include "services/startup/MainScene.h"
#include "services/startup/TitleScene.h"
#include "ui/EscapeSystem.h"
#include "ui/Localization.h"
#include "ui/PopupView.h"

namespace bw {
namespace {

/// Notices the record layer left (a save that could not be read or written) become popups
/// as soon as the main scene has its popup screen.
void ShowPendingNotices() {
  PopupView* popup = PopupView::Inst();
  if (popup == nullptr || DataBaseRegistry::PendingNotices().empty()) return;
  for (const PendingNotice& notice : DataBaseRegistry::TakePendingNotices())
    popup->OpenTextPopup(Translate(notice.localizationKey), false);
}

}  // namespace

GameSession::GameSession(engine::Application& app, GameSessionSettings settings) : app_(app) {
  engine::SceneOptions sceneOptions;
  if (settings.seed) sceneOptions.randomSeed = *settings.seed;

  context_.scenes = &scenes_;
  context_.http = std::move(settings.http);
  context_.timeSourceUrl = std::move(settings.timeSourceUrl);
  context_.gamesServiceUrl = settings.gamesServiceUrl;
  context_.accountStore = settings.accountStore;
  if (context_.gamesServiceUrl.empty()) {
    // The time source is the game's own server, which also serves the games service.
    if (auto url = engine::ParseUrl(context_.timeSourceUrl).url) {
      context_.gamesServiceUrl = url->scheme + "://" + url->host + ":" + std::to_string(url->port);
    }
  }
  context_.bugUserIds = std::move(settings.bugUserIds);
  context_.dataFolder = std::move(settings.dataFolder);
  context_.systemKorean = settings.systemKorean;
  context_.audio = &app.Backend().Audio();
  context_.backend = &app.Backend();
  context_.setFrameRate = [&app](int fps) { app.SetTargetFrameRate(fps); };
  context_.termsOfUseUrl = std::move(settings.termsOfUseUrl);
  context_.privacyPolicyUrl = std::move(settings.privacyPolicyUrl);
  context_.storeUrl = std::move(settings.storeUrl);
  context_.devTools = settings.devTools;
  context_.input = &app.Input();
  context_.dataDir = std::move(settings.dataDir);
  context_.keepAspect = settings.keepAspect;
  context_.quit = [&app] { app.Quit(0); };
  context_.log = [](const std::string& line) { std::clog << line << "\n"; };
  context_.onClockTampered = [] { UserDataBase<UserInfoDataBase>::Inst().isBugUser = true; };

  scenes_.Register(
      "Title", [ctx = context_](engine::Scene& s) { BuildTitleScene(s, ctx); }, sceneOptions);
  scenes_.Register("Main", MainSceneSteps(context_), sceneOptions);
}

void GameSession::Start() {
  scenes_.LoadScene("Title");
  app_.SetScene(scenes_.Active());
  app_.SetFrameHandler([this](float) {
    scenes_.BeginFrame();
    app_.SetScene(scenes_.Active());
    ShowPendingNotices();
    if (!homeNoted_ && MainSceneReady()) {
      homeNoted_ = true;
      engine::NoteStartup("home");
    }
  });
  // The title waits for the server's clock and the main scene's load in real time.
  app_.SetOutsideWaitCheck([this] { return !MainSceneReady(); });
  app_.SetPauseHandler([](bool paused) {
    if (MainSystem* main = MainSystem::Inst()) main->OnApplicationPause(paused);
  });
  auto close = [this] {
    OnQuit();
    app_.Quit(0);
  };
  app_.SetCloseHandler(close);
  // In the main scene the back key closes the top screen or asks before quitting.
  app_.SetBackHandler([close] {
    if (EscapeSystem* escape = EscapeSystem::Inst()) {
      escape->BackKeyReleased();
    } else {
      close();
    }
  });
}

bool GameSession::MainSceneReady() const {
  const MainSystem* main = MainSystem::Inst();
  return main != nullptr && main->LateStartDone();
}

void GameSession::OnQuit() {
  if (quitSaved_) return;  // the close request and the end of the loop both land here
  quitSaved_ = true;
  if (MainSystem* main = MainSystem::Inst()) main->OnApplicationQuit();
}

}  // namespace bw
