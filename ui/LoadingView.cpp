/*
 * Covers a change of screen with a fade to dark and back. FadeOpen opens the view and starts a
 * coroutine that plays the fade-in, runs the stored action while the picture is dark, plays the
 * fade-out and closes the view. Update separately turns the animator's progress into the image's
 * alpha.
 */
#include "ui/LoadingView.h"

#include <cstdio>
#include <memory>

namespace bw {

namespace {

std::shared_ptr<engine::AnimationClip> FadeClip(const std::string& name) {
  // The clip has a name and a length but no curves; it serves as a timer for Update.
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = name;
  clip->length = LoadingView::Fade_Seconds;
  return clip;
}

}  // namespace

void LoadingView::BindLayout(LayoutBinder& b) {
  BaseViewStatic<LoadingView>::BindLayout(b);
  b.Component("fadeImage", fadeImage);
}

void LoadingView::Awake() {
  BaseViewStatic<LoadingView>::Awake();
  if (!ani) {
    engine::Animator* own = Object().GetComponent<engine::Animator>();
    ani = own != nullptr ? own : &Object().AddComponent<engine::Animator>();
  }
  if (ani->FindClip(fadeInAniName) == nullptr) ani->AddClip(FadeClip(fadeInAniName));
  if (ani->FindClip(fadeOutName) == nullptr) ani->AddClip(FadeClip(fadeOutName));
}

void LoadingView::FadeOpen(std::function<void()> next) {
  if (nextAction) {
    const std::string line = "LoadingView: a fade is already pending; this one is ignored";
    if (log) {
      log(line);
    } else {
      std::fprintf(stderr, "%s\n", line.c_str());
    }
    return;
  }
  Open();
  // An empty next becomes a no-op, because a non-empty nextAction is what marks a fade as pending.
  nextAction = next ? std::move(next) : [] {};
  // A call during the fade-out is accepted, so the old coroutine must end before its Close hits
  // the new fade.
  StopCoroutine(fading_);
  fading_ = StartCoroutine(WaitFading());
}

float LoadingView::PlayFade(const std::string& clip) {
  if (!ani) return 0.0f;
  ani->Stop();
  ani->Play(clip);
  return ani->CurrentStateLength();
}

engine::Routine LoadingView::WaitFading() {
  co_await engine::WaitSeconds(PlayFade(fadeInAniName));
  std::function<void()> action = std::move(nextAction);
  // A moved-from std::function has no specified content, so it is cleared explicitly to lift the
  // pending mark.
  nextAction = nullptr;
  if (action) action();
  co_await engine::WaitFrame();
  co_await engine::WaitSeconds(PlayFade(fadeOutName));
  Close();
}

void LoadingView::Update(float /*dt*/) {
  if (!fadeImage || !ani) return;
  // Dark in proportion to the fade played: rising on the way in, falling on the way out.
  const float t = ani->NormalizedTime();
  float alpha = 0.0f;
  if (ani->IsInState(fadeInAniName)) {
    alpha = t;
  } else if (ani->IsInState(fadeOutName)) {
    alpha = 1.0f - t;
  }
  if (alpha < 0.0f) alpha = 0.0f;
  if (alpha > 1.0f) alpha = 1.0f;
  fadeImage->color = fadeImage->color.WithAlpha(alpha);
}

}  // namespace bw
