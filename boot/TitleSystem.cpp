/*
 * Runs the title scene: sets its texts, compares the device clock with a fetched server time, then
 * loads the main scene behind a progress bar. Start begins one coroutine, LoadMainScene, which
 * takes these steps in order and gives the frame back while it waits. A network error or a clock
 * too far off shows the popup and ends the coroutine before the load has started. Hooks and
 * interface objects may be unset, so each is tested before use.
 */
#include "boot/TitleSystem.h"

#include <cmath>
#include <cstdio>

#include "core/ServerTime.h"
#include "core/ServerTimeRequest.h"
#include "engine/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"

namespace bw {

namespace {
constexpr const char* Title_Name = "Brambleway";
constexpr const char* Caption_Korean =
    "게임 삭제시 데이터가 사라집니다. 반드시 클라우드 저장하기를 해주세요.";
constexpr const char* Caption_English =
    "Data is lost when deleting the game. Be sure to save it to the cloud.";
constexpr const char* No_Network_Korean =
    "인터넷을 연결하고 다시 시작해주세요.\n인터넷은 처음 시작할때와 게임을 비활성했다가 다시 "
    "돌아왔을때만 필요합니다.";
constexpr const char* No_Network_English =
    "Please connect the internet and restart.\nInternet is only needed when you first start up "
    "and when you disable the game and then come back.";
constexpr const char* Tampered_Korean =
    "기기의 시간이 올바르지 않습니다.\n시간을 자동으로 설정한 뒤 다시 시작해주세요.";
constexpr const char* Tampered_English =
    "The device clock is wrong.\nSet the time automatically and restart.";

/// Lerp towards the target; a whole factor lands on the target exactly, so the bar always
/// reaches 1 (a + (b - a) * 1 can miss b by a rounding step).
float BlendBar(float from, float to, float t) { return t >= 1.0f ? to : engine::Lerp(from, to, t); }
}  // namespace

// Has to run before Start, which picks the caption by `korean` and begins the coroutine that reads
// the client and the address. A null client skips the whole time check.
void TitleSystem::Configure(TitleHooks hooks, std::shared_ptr<engine::IHttpClient> client,
                            std::string timeSourceUrl, bool korean) {
  hooks_ = std::move(hooks);
  client_ = std::move(client);
  url_ = std::move(timeSourceUrl);
  korean_ = korean;
}

void TitleSystem::Start() {
  if (nameText) nameText->text = Title_Name;
  if (captionText) captionText->text = korean_ ? Caption_Korean : Caption_English;
  if (popupObj) popupObj->SetActive(false);
  StartCoroutine(LoadMainScene());
}

void TitleSystem::ButtonQuit() {
  if (hooks_.quit) hooks_.quit();
}

// 0.07154 becomes 7.15 and prints as "07.15%": the width of 5 counts the decimal point.
std::string TitleSystem::FormatPercent(float fraction) {
  // "#00.00": at least two integer digits, two decimals, rounded half away from zero.
  const double v = std::round(static_cast<double>(fraction) * 100.0 * 100.0) / 100.0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%05.2f%%", v);
  return buf;
}

// The absolute difference is tested, so a clock ahead and a clock behind count alike; a gap of
// exactly 24 hours still passes.
bool TitleSystem::IsClockTampered(DateTime server, DateTime device) {
  return std::fabs(device.SecondsSince(server)) > Max_Device_Clock_Skew_Seconds;
}

void TitleSystem::SetBar(float x) {
  if (progressBar) progressBar->GetTransform().SetLocalScale({x, 1.0f, 1.0f});
  if (countText) countText->text = FormatPercent(x);
}

void TitleSystem::ShowPopup(const std::string& text) {
  if (popupText) popupText->text = text;
  if (popupObj) popupObj->SetActive(true);
}

engine::Routine TitleSystem::LoadMainScene() {
  if (client_) {
    auto request = std::make_unique<ServerTimeRequest>(client_, url_);
    std::optional<ServerTimeResult> result;
    while (!(result = request->Poll())) co_await engine::WaitFrame();
    // The result has its own storage, so the request can go now instead of living in the coroutine
    // until the load ends.
    request.reset();
    if (result->outcome == ServerTimeOutcome::NetworkError) {
      if (hooks_.log) hooks_.log(result->message);
      ShowPopup(korean_ ? No_Network_Korean : No_Network_English);
      co_return;
    }
    if (result->outcome == ServerTimeOutcome::Ok && result->time) {
      // Stored before the comparison, so the shared time is the server's even when the device
      // clock is then refused.
      ServerTime::UtcTime = *result->time;
      const DateTime device = DeviceUtcNow();
      if (hooks_.log) {
        hooks_.log("server time " + std::to_string(result->time->ToUnixSeconds()) + ", device " +
                   std::to_string(device.ToUnixSeconds()));
      }
      if (IsClockTampered(*result->time, device)) {
        if (hooks_.onClockTampered) hooks_.onClockTampered();
        ShowPopup(korean_ ? Tampered_Korean : Tampered_English);
        co_return;
      }
    } else if (hooks_.log) {
      hooks_.log(result->message);  // an error status: go on without the clock
    }
  }
  co_await engine::WaitFrame();

  std::shared_ptr<engine::AsyncOperation> op;
  if (hooks_.loadMainAsync) op = hooks_.loadMainAsync();
  // Holds the new scene back until the bar has filled; the loop below releases it.
  if (op) op->allowSceneActivation = false;
  SetBar(0.0f);
  co_await engine::WaitFrame();

  float timer = 0.0f;
  while (op && !op->isDone) {
    // The timer is the blend factor and grows while the bar chases its target, so the bar speeds
    // up: from 0.3 towards 0.5, a timer of 0.25 gives 0.35, then 0.5 gives 0.425.
    timer += GetScene().Clock().DeltaTime();
    const float x = progressBar ? progressBar->GetTransform().LocalScale().x : 0.0f;
    if (op->progress < 0.9f) {
      const float next = BlendBar(x, op->progress, timer);
      SetBar(next);
      if (next >= op->progress) timer = 0.0f;
    } else {
      const float next = BlendBar(x, 1.0f, timer);
      SetBar(next);
      // The exact comparison can be met because BlendBar returns the target itself once the timer
      // reaches 1.
      if (next == 1.0f) {
        if (countText) countText->text = "100.00%";
        op->allowSceneActivation = true;
        co_return;
      }
    }
    co_await engine::WaitFrame();
  }
}

}  // namespace bw
