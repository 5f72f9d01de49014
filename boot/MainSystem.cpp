/*
 * Drives the main scene through a host interface that does the loading, saving and screen work.
 * Start() launches a routine that loads data, late-starts the screens, opens home and then begins
 * fetching the server time. Fixed steps meanwhile feed three accumulators, one of which moves the
 * shared ServerTime::UtcTime forward between fetches. A resume fetches the time again.
 */
#include "boot/MainSystem.h"

#include <chrono>

#include "core/ILateStart.h"
#include "core/ServerTime.h"
#include "engine/scene/GameObject.h"

namespace bw {

namespace {
// Stands in while no host is configured, so callers of Host() need no null check.
IMainSystemHost& NullHost() {
  static IMainSystemHost host;
  return host;
}
const auto Process_Start = std::chrono::steady_clock::now();
}  // namespace

void MainSystem::Configure(IMainSystemHost* host, std::shared_ptr<engine::IHttpClient> client,
                           std::string timeSourceUrl) {
  host_ = host;
  client_ = std::move(client);
  timeSourceUrl_ = std::move(timeSourceUrl);
}

IMainSystemHost& MainSystem::Host() { return host_ ? *host_ : NullHost(); }

void MainSystem::SetDebugTextSink(std::function<void(const std::string&)> set,
                                  std::function<std::string()> get) {
  setDebug_ = std::move(set);
  getDebug_ = std::move(get);
}

void MainSystem::ShowDebugText(const std::string& t, bool addText) {
  if (!setDebug_) return;
  if (!addText) {
    setDebug_(t);
    return;
  }
  // Without a getter the old text is unknown, so the new text replaces it even when adding.
  std::string current = getDebug_ ? getDebug_() : std::string();
  setDebug_(current.empty() ? t : current + "\n" + t);
}

void MainSystem::Start() { StartCoroutine(LateStartRoutine()); }

engine::Routine MainSystem::LateStartRoutine() {
  // This reference is kept across both frame waits, so the host must outlive the routine, and a
  // later Configure() does not change it here.
  IMainSystemHost& host = Host();
  host.LoadGameData();
  host.LoadUserData();
  // Screens under this object first, then everything under the canvas, hidden ones included.
  for (ILateStart* l : Object().GetComponentsInChildren<ILateStart>(true)) l->LateStart();
  if (mainCanvas) {
    for (ILateStart* l : mainCanvas->GetComponentsInChildren<ILateStart>(true)) l->LateStart();
  }
  host.VersionCheck();
  if (mainCanvas) host.LocalizeAll(*mainCanvas);
  host.OpenHome();
  host.RefreshMoneys();
  co_await engine::WaitFrame();

  host.AfterHomeOpened();
  const double sinceStart =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - Process_Start).count();
  ShowDebugText("start " + std::to_string(sinceStart) + " s", true);
  co_await engine::WaitFrame();

  RestartCheckServerTime();
  // Set once the time check has been started, not finished, so it does not promise a fetched
  // server time.
  lateStartDone_ = true;
}

void MainSystem::RestartCheckServerTime() {
  if (checkServerTime_) StopCoroutine(checkServerTime_);
  checkServerTime_ = {};
  if (!client_) return;
  checkServerTime_ = StartCoroutine(CheckServerTime());
}

engine::Routine MainSystem::CheckServerTime() {
  while (true) {
    // The request lives in this frame of the routine: stopping the routine waits for it.
    auto request = std::make_unique<ServerTimeRequest>(client_, timeSourceUrl_);
    std::optional<ServerTimeResult> result;
    while (!(result = request->Poll())) co_await engine::WaitFrame();
    // Frees the finished request before the host callbacks and the retry wait; `result` is
    // separate and stays valid.
    request.reset();
    if (result->outcome == ServerTimeOutcome::Ok && result->time) {
      ServerTime::UtcTime = *result->time;
      // Drops the fraction gathered against the old clock, so the next added second is counted
      // from the fetched time.
      serverTime = 0.0f;
      Host().Log("server time " + std::to_string(result->time->ToUnixSeconds()) + ", device " +
                 std::to_string(DeviceUtcNow().ToUnixSeconds()));
      Host().OnServerTimeUpdated();
      break;
    }
    if (result->outcome == ServerTimeOutcome::NetworkError) {
      Host().Log(result->message);
      Host().OnServerTimeNetworkError();
    }
    // Every outcome without a usable time waits here and retries; only a network error is reported
    // to the host.
    co_await engine::WaitSeconds(Server_Retry_Seconds);
  }
  checkServerTime_ = {};
}

void MainSystem::FixedUpdate(float dt) { AdvanceAccumulators(dt); }

void MainSystem::AdvanceAccumulators(float dt) {
  curAutoSaveTime += dt;
  // Autosave drops the overshoot, while the two accumulators below subtract their unit and keep
  // it: play time of 5.5 reports 5 and leaves 0.5.
  if (curAutoSaveTime > Auto_Save_Seconds) {
    curAutoSaveTime = 0.0f;
    Host().SaveAll();
    Host().AfterAutoSave();
  }
  achievePlayTime += dt;
  if (achievePlayTime >= Play_Time_Unit_Seconds) {
    achievePlayTime -= Play_Time_Unit_Seconds;
    Host().AddPlayTime(static_cast<int>(Play_Time_Unit_Seconds));
    CheckAchievements();
  }
  serverTime += dt;
  if (serverTime > 1.0f) {
    serverTime -= 1.0f;
    ServerTime::UtcTime = ServerTime::UtcTime.AddSeconds(1.0);
  }
}

void MainSystem::CheckAchievements() {
  // Skips the search for collectable achievements when the mark is already up.
  if (Host().IsAchievementMarkShown()) return;
  if (Host().AnyAchievementCollectable()) Host().ShowAchievementMark();
}

void MainSystem::OnApplicationPause(bool paused) {
  if (paused) {
    Host().SaveAll();
    Host().Log("pause");
  } else {
    Host().Log("pause end");
    RestartCheckServerTime();
  }
}

void MainSystem::OnApplicationQuit() { Host().SaveAll(); }

}  // namespace bw
