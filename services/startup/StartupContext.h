#pragma once
// What the start-up scenes share: the time source, the HTTP client, the scene switcher and
// the way out.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Http.h"
#include "engine/platform/IAudio.h"
#include "engine/platform/IBackend.h"
#include "engine/platform/InputState.h"
#include "engine/scene/SceneManager.h"

namespace bw {
namespace engine {
class IPreferenceStore;
}

/// Handed to the scene builders by the game's executable.
struct StartupContext {
  engine::SceneManager* scenes = nullptr;
  std::shared_ptr<engine::IHttpClient> http;
  std::string timeSourceUrl;
  /// The games service (accounts, cloud save, leaderboards).
  std::string gamesServiceUrl;
  /// The device's games-service account store (opened on first use; null when it cannot be).
  std::function<engine::IPreferenceStore*()> accountStore;
  /// Player ids whose anti-cheat flag the save upgrade clears (a setting; empty by default).
  std::vector<std::string> bugUserIds;
  std::string dataFolder;  ///< assets/data
  /// Whether the device's system language is Korean.
  bool systemKorean = true;
  std::function<void()> quit;
  /// The device clock disagrees with the server's: flag the profile.
  std::function<void()> onClockTampered;
  std::function<void(const std::string&)> log;
  /// The backend's sound output (null: silent).
  engine::IAudio* audio = nullptr;
  /// The window (picture fitting, screenshots); null in tests.
  engine::IBackend* backend = nullptr;
  /// Sets the loop's frame rate (power saving runs at 30).
  std::function<void(int)> setFrameRate;
  /// Pages the settings screen opens.
  std::string termsOfUseUrl, privacyPolicyUrl, storeUrl;
  /// A development run (--dev): the developer panel, capture keys and rate readout.
  bool devTools = false;
  /// The frame's keys (the developer tools poll them); null in tests.
  const engine::InputState* input = nullptr;
  /// The data folder (developer captures go under it).
  std::string dataDir;
  /// --keep-aspect: the picture keeps 16:9 whatever the setting.
  bool keepAspect = false;
};

/// True when the environment's language (LC_ALL, LC_MESSAGES, LANG) is Korean.
bool SystemLanguageIsKorean();

}  // namespace bw
