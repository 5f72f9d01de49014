// brambleway: the game. Sets up the data folder, the preference store, the time source and
// the window, then runs the title and main scenes.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "core/GameConfig.h"
#include "engine/AssetRoot.h"
#include "engine/DataDir.h"
#include "engine/automation/Script.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/StopSignal.h"
#include "engine/runtime/Application.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/store/SqlitePreferenceStore.h"
#include "save/DataBaseRoot.h"
#include "save/RecordCodecs.h"
#include "services/startup/GameOptions.h"
#include "services/startup/GameSession.h"
#include "services/startup/TitleScene.h"

using namespace bw;

namespace {

/// The games-service account lives beside the game, not in its data folder, as a platform
/// account would: $XDG_CONFIG_HOME/brambleway (else ~/.config/brambleway), readable by its
/// owner only. Opened on first use, so runs that never sign in never touch it.
std::function<engine::IPreferenceStore*()> AccountStoreOpener() {
  auto holder = std::make_shared<std::unique_ptr<engine::SqlitePreferenceStore>>();
  auto tried = std::make_shared<bool>(false);
  return [holder, tried]() -> engine::IPreferenceStore* {
    if (*tried) return holder->get();
    *tried = true;
    namespace fs = std::filesystem;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    const fs::path base =
        xdg && *xdg ? fs::path(xdg) : fs::path(home && *home ? home : ".") / ".config";
    const fs::path dir = base / "brambleway";
    std::error_code ec;
    fs::create_directories(dir, ec);
    fs::permissions(dir, fs::perms::owner_all, ec);
    auto opened = engine::SqlitePreferenceStore::Open(dir / "games-account.sqlite3");
    if (!opened.store) {
      std::cerr << "brambleway: no games-service account store: " << opened.error << "\n";
      return nullptr;
    }
    fs::permissions(dir / "games-account.sqlite3", fs::perms::owner_read | fs::perms::owner_write,
                    ec);
    *holder = std::move(opened.store);
    return holder->get();
  };
}

int Fail(const std::string& message, int code = 2) {
  std::cerr << "brambleway: " << message << "\n";
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  const GameOptionsResult parsed =
      ParseGameOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.Ok()) return Fail(parsed.error + " (see --help)");
  const GameOptions& opt = parsed.options;
  if (opt.help) {
    std::cout << GameUsage();
    return 0;
  }

  const engine::AssetRootResult assets = engine::FindAssetRoot(opt.assets);
  if (!assets.Ok()) return Fail(assets.error);
  engine::SetAssetRoot(assets.root);

  engine::ParsedScript script;
  if (!opt.scriptPath.empty()) {
    script = engine::LoadScriptFile(opt.scriptPath);
    for (const auto& e : script.errors) {
      // Line 0: the file itself could not be read; its message names it.
      std::cerr << (e.line == 0 ? "brambleway: " + e.message : opt.scriptPath + ": " + e.ToString())
                << "\n";
    }
    if (!script.Ok()) return 2;
  }

  const auto dataDir = engine::PrepareDataDir(
      opt.dataDir.empty() ? std::nullopt : std::optional<std::string>(opt.dataDir));
  if (!dataDir.Ok()) return Fail(dataDir.error, 1);
  const GameConfigResult config = LoadGameConfig(
      dataDir.dir,
      opt.timeSource.empty() ? std::nullopt : std::optional<std::string>(opt.timeSource));
  for (const auto& w : config.warnings) std::cerr << "brambleway: " << w << "\n";
  if (!config.argumentError.empty()) return Fail(config.argumentError);

  auto opened = engine::SqlitePreferenceStore::Open(engine::PreferenceFile(dataDir.dir));
  if (!opened.store) return Fail(opened.error, 1);
  if (!opened.notice.empty()) std::cerr << "brambleway: " << opened.notice << "\n";
  DataBaseRoot::SetStore(opened.store.get());
  InstallRecordCodecs();

  std::unique_ptr<engine::IBackend> backend;
  if (opt.headless) {
    backend = std::make_unique<engine::HeadlessBackend>();
  } else {
    engine::SdlBackendOptions o;
    // The stored picture option is applied by the scenes' CameraResolution as they start.
    o.keepAspect = opt.keepAspect;
    o.presentation = opt.renderer == "software"      ? engine::SdlPresentation::Software
                     : opt.renderer == "accelerated" ? engine::SdlPresentation::Accelerated
                                                     : engine::SdlPresentation::Auto;
    o.pictureCache = opt.pictureCache;
    // The window shows the title's background as soon as it opens.
    o.firstFrame = TitleBackground();
    std::string error;
    backend = engine::SdlBackend::Create(o, &error);
    if (!backend) return Fail(error, 1);
  }

  engine::ApplicationOptions appOptions;
  appOptions.fast = opt.fast;
  appOptions.screenshotDir = dataDir.dir.string();
  engine::Application app(*backend, appOptions);

  GameSessionSettings settings;
  const auto http = std::make_shared<engine::HttpClient>();
  settings.http = http;
  settings.timeSourceUrl = config.config.timeSource;
  settings.gamesServiceUrl = config.config.gamesService;
  settings.accountStore = AccountStoreOpener();
  settings.bugUserIds = config.config.bugUserIds;
  settings.dataFolder = engine::AssetPath("data").string();
  settings.systemKorean = SystemLanguageIsKorean();
  settings.seed = opt.seed;
  settings.termsOfUseUrl = config.config.termsOfUseUrl;
  settings.privacyPolicyUrl = config.config.privacyPolicyUrl;
  settings.storeUrl = config.config.storeUrl;
  settings.devTools = opt.dev;
  settings.dataDir = dataDir.dir.string();
  settings.keepAspect = opt.keepAspect;
  GameSession session(app, settings);
  session.Start();
  if (!opt.scriptPath.empty()) app.SetScript(script.commands, opt.scriptPath);
  // SIGINT, SIGTERM and SIGHUP close the game as the window's close button does (it saves).
  engine::InstallStopSignalHandlers();
  int code = app.Run();
  // A time request still under way is abandoned, not waited for.
  http->Cancel();
  session.OnQuit();
  if (DataBaseRoot::LastSaveFailed()) {
    std::cerr << "brambleway: the game could not be saved: " << DataBaseRoot::LastSaveError()
              << "\n";
    if (code == 0) code = 1;
  }
  DataBaseRoot::SetStore(nullptr);
  return code;
}
