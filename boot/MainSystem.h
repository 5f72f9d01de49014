#pragma once
// The main scene's controller: the late start in three steps, the autosave, play-time and
// server-clock accumulators, pause/resume/close, and the time re-fetch.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "boot/MainSystemHost.h"
#include "core/ServerTimeRequest.h"
#include "core/Singletons.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace bw {

/// The one controller of the main scene.
class MainSystem : public engine::Component, public SimpleStaticMono<MainSystem> {
 public:
  static constexpr float Auto_Save_Seconds = 300.0f;
  static constexpr float Play_Time_Unit_Seconds = 5.0f;
  static constexpr float Server_Retry_Seconds = 5.0f;

  engine::GameObject* mainCamera = nullptr;
  engine::GameObject* mainCanvas = nullptr;
  /// Developer output line; may be absent. Set through SetDebugText.
  int frameRate = 60;
  bool isVIP = false;
  float curAutoSaveTime = 0.0f;
  float achievePlayTime = 0.0f;
  float serverTime = 0.0f;

  /// The host and the time source; the client may be absent (no re-fetch).
  void Configure(IMainSystemHost* host, std::shared_ptr<engine::IHttpClient> client,
                 std::string timeSourceUrl);

  /// The developer label: a setter and a getter over whatever shows it.
  void SetDebugTextSink(std::function<void(const std::string&)> set,
                        std::function<std::string()> get);
  void ShowDebugText(const std::string& t, bool addText);

  /// Runs the three start steps one frame apart (started on the first frame).
  engine::Routine LateStartRoutine();
  /// Stops any running re-fetch and starts a new one: at most one runs.
  void RestartCheckServerTime();
  bool IsCheckingServerTime() const { return static_cast<bool>(checkServerTime_); }
  void CheckAchievements();
  /// One fixed step of the three accumulators: autosave, play time, server clock.
  void AdvanceAccumulators(float dt);

  /// The application went to the background (true) or came back (false).
  void OnApplicationPause(bool paused);
  void OnApplicationQuit();

  /// True once LateStart's three steps have run.
  bool LateStartDone() const { return lateStartDone_; }

 protected:
  void Start() override;
  void FixedUpdate(float dt) override;

 private:
  engine::Routine CheckServerTime();
  IMainSystemHost& Host();

  IMainSystemHost* host_ = nullptr;
  std::shared_ptr<engine::IHttpClient> client_;
  std::string timeSourceUrl_;
  std::function<void(const std::string&)> setDebug_;
  std::function<std::string()> getDebug_;
  engine::RoutineHandle checkServerTime_;
  bool lateStartDone_ = false;
};

}  // namespace bw
