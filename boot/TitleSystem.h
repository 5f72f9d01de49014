#pragma once
// The title scene's behaviour: title and hint by system language, the time fetch, then the
// background load of the main scene behind a progress bar.
#include <functional>
#include <memory>
#include <string>

#include "core/ServerClock.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace bw {

namespace engine {
class Text;
struct AsyncOperation;
}  // namespace engine

/// What the title needs from the outside: the scene load and the anti-cheat reaction.
struct TitleHooks {
  /// Starts the background load of "Main" with activation held back.
  std::function<std::shared_ptr<engine::AsyncOperation>()> loadMainAsync;
  /// The device clock disagrees with the server: flags the profile.
  std::function<void()> onClockTampered;
  std::function<void()> quit;
  std::function<void(const std::string&)> log;
};

/// The component of the title scene.
class TitleSystem : public engine::Component {
 public:
  /// The device clock may be off by this much from the server before we call it tampered:
  /// a day covers every time zone mistake and a badly set clock, but not a clock moved to
  /// collect tomorrow's rewards today.
  static constexpr double Max_Device_Clock_Skew_Seconds = 24.0 * 3600.0;

  engine::GameObject* progressBar = nullptr;  // x-scale is the fill, 0 to 1
  engine::Text* countText = nullptr;
  engine::Text* nameText = nullptr;
  engine::Text* captionText = nullptr;
  engine::GameObject* popupObj = nullptr;
  engine::Text* popupText = nullptr;

  void Configure(TitleHooks hooks, std::shared_ptr<engine::IHttpClient> client,
                 std::string timeSourceUrl, bool korean);

  void ButtonQuit();
  engine::Routine LoadMainScene();

  /// "#00.00" of the bar's scale times 100, then "%".
  static std::string FormatPercent(float fraction);
  /// Whether the device clock is too far from the server's to be trusted.
  static bool IsClockTampered(DateTime server, DateTime device);

 protected:
  void Start() override;

 private:
  void SetBar(float x);
  void ShowPopup(const std::string& text);

  TitleHooks hooks_;
  std::shared_ptr<engine::IHttpClient> client_;
  std::string url_;
  bool korean_ = true;
};

}  // namespace bw
