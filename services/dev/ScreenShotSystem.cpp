/*
 * Shows one numbered effect at a time and turns drawn frames into PNG files. A key press only
 * records which picture is wanted; Update counts down and WritePending reads the frame later, so
 * the picture includes what the press changed. The number in curNum selects the template and also
 * names the icon file, and results and errors go to the status text.
 */
#include "services/dev/ScreenShotSystem.h"

#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>

#include "core/ServerClock.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"

namespace bw {

void ScreenShotSystem::BindLayout(LayoutBinder& b) {
  BaseViewStatic<ScreenShotSystem>::BindLayout(b);
  b.Component("debugText", debugText);
}

std::string ScreenShotSystem::ScreenshotName(const DateTime& utc) {
  const std::time_t t = static_cast<std::time_t>(utc.ToUnixSeconds());
  std::tm tm{};
  gmtime_r(&t, &tm);
  // Hours, minutes and seconds keep two digits each: run together without them, 1:15:09 and
  // 11:5:9 would share a name and one screenshot would overwrite the other.
  char buf[64];
  std::snprintf(buf, sizeof buf, "ScreenShots/%d-%d-%d-%02d%02d%02d.png", tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

void ScreenShotSystem::ShowEffect() {
  if (debugText) SetText(*debugText, std::to_string(curNum));
  // The old effect goes first and the reference is cleared, so a failed build below leaves nothing
  // shown and no reference to a destroyed object.
  if (curEffectObject) GetScene().Destroy(*curEffectObject);
  curEffectObject = nullptr;
  try {
    engine::GameObject& effect =
        templates_.Instantiate(GetScene(), dataPath + std::to_string(curNum));
    // A preview only: the magic's own behaviour (flight, hits) stays off.
    for (engine::Component* c : effect.GetComponentsInChildren<engine::Component>(true)) {
      const bool draws = dynamic_cast<engine::SpriteRenderer*>(c) != nullptr ||
                         dynamic_cast<engine::Animator*>(c) != nullptr;
      if (!draws) c->SetEnabled(false);
    }
    effect.GetTransform().SetLocalPosition({0.0f, -0.55f, 0.0f});
    if (engine::GameObject* shadow = effect.Find("Shadow")) shadow->SetActive(false);
    if (engine::GameObject* create = effect.Find("Create")) create->SetActive(true);
    effect.SetActive(true);
    curEffectObject = &effect;
  } catch (const std::exception& e) {
    if (debugText) SetText(*debugText, std::to_string(curNum) + ": " + e.what());
  }
}

void ScreenShotSystem::CaptureScreen() {
  pending_ = Pending::Icon;
  waitFrames_ = 1;
}

void ScreenShotSystem::SaveScreenshot() {
  pending_ = Pending::Full;
  waitFrames_ = 1;
}

void ScreenShotSystem::Update(float dt) {
  (void)dt;
  if (pending_ != Pending::None) {
    // The frame asked for is drawn after this update; it is read on the next one.
    if (waitFrames_-- <= 0) WritePending();
  }
  if (input == nullptr) return;
  if (input->KeyUp("Q")) {
    // Stepping down stops at 1. Stepping up has no limit; a number whose effect can't be built
    // shows its error in the status text.
    curNum = curNum > 1 ? curNum - 1 : 1;
    ShowEffect();
  } else if (input->KeyUp("E")) {
    ++curNum;
    ShowEffect();
  } else if (input->KeyUp("C")) {
    CaptureScreen();
  } else if (input->KeyUp("S")) {
    ++curNum;
    SaveScreenshot();
  }
}

void ScreenShotSystem::WritePending() {
  const Pending what = pending_;
  // Cleared before anything can fail, so one request makes one attempt and isn't repeated on every
  // later update.
  pending_ = Pending::None;
  if (backend == nullptr) return;
  const engine::Bitmap frame = backend->CaptureFrame();
  if (frame.Empty()) {
    if (debugText) SetText(*debugText, "nothing drawn to capture");
    return;
  }
  if (what == Pending::Full) {
    const std::string name = ScreenshotName(now ? now() : DeviceUtcNow());
    if (Write(frame, name) && debugText) SetText(*debugText, name);
    return;
  }
  // The icon is cut from the middle: in a 1280 x 720 frame, left is 640 - 64 = 576 and top is 360
  // - 64 = 296.
  const int left = frame.Width() / 2 - screenShotSizeX / 2;
  const int top = frame.Height() / 2 - screenShotSizeY / 2;
  engine::Bitmap icon(screenShotSizeX, screenShotSizeY);
  for (int y = 0; y < screenShotSizeY; ++y) {
    for (int x = 0; x < screenShotSizeX; ++x) icon.Set(x, y, frame.At(left + x, top + y));
  }
  if (Write(icon, "Sprites/" + std::to_string(curNum) + ".png") && debugText)
    SetText(*debugText, std::to_string(curNum) + " capturing complete");
}

// Needs a backend, which WritePending has checked. Making the folder reports through the error
// code instead of throwing, so what reaches the status text is the error from SavePng.
bool ScreenShotSystem::Write(const engine::Bitmap& image, const std::string& relative) {
  const std::filesystem::path path = std::filesystem::path(dataFolder) / relative;
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::string error;
  if (!backend->SavePng(image, path.string(), &error)) {
    if (debugText) SetText(*debugText, relative + ": " + error);
    return false;
  }
  return true;
}

}  // namespace bw
