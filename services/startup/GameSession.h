#pragma once
// One run of the game on an application loop: the title and main scenes registered, the
// loop's frame, pause, close and back handlers wired to them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Application.h"
#include "engine/scene/SceneManager.h"
#include "services/startup/StartupContext.h"

namespace bw {

struct GameSessionSettings {
  std::shared_ptr<engine::IHttpClient> http;
  std::string timeSourceUrl;
  std::string gamesServiceUrl;  ///< empty: the time source's server
  /// The device's games-service account store, opened on first use.
  std::function<engine::IPreferenceStore*()> accountStore;
  std::vector<std::string> bugUserIds;  ///< see StartupContext
  std::string dataFolder;               ///< assets/data
  bool systemKorean = true;
  std::optional<uint64_t> seed;
  std::string termsOfUseUrl, privacyPolicyUrl, storeUrl;
  bool devTools = false;
  bool keepAspect = false;
  std::string dataDir;
};

/// The scenes of the game on one application loop.
class GameSession {
 public:
  GameSession(engine::Application& app, GameSessionSettings settings);
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  /// Loads the title scene; the loop runs it from the next frame.
  void Start();
  engine::SceneManager& Scenes() { return scenes_; }
  /// True once the main scene has finished its late start.
  bool MainSceneReady() const;
  /// Saves the records as the application closes.
  void OnQuit();

 private:
  engine::Application& app_;
  engine::SceneManager scenes_;
  StartupContext context_;
  bool quitSaved_ = false;
  bool homeNoted_ = false;
};

}  // namespace bw
