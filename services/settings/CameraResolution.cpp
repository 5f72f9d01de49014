/*
 * Keeps the picture's shape as the window changes: the option is read once in the constructor,
 * then each update compares window sizes and refits only on a change.
 */
#include "services/settings/CameraResolution.h"

#include "engine/platform/Viewport.h"

namespace bw {

PictureFit FitPicture(int width, int height) {
  // An empty window gets the full default fit, which also avoids dividing by zero.
  if (width <= 0 || height <= 0) return {};
  // The engine's canvas placement is the one rule; here it is read back as fractions.
  const engine::RectF r = engine::Viewport(width, height, true).CanvasRect();
  const float w = float(width), h = float(height);
  // A 1600 x 720 window holds a 1280 x 720 picture, giving x 0.1 and w 0.8.
  return {r.x / w, r.y / h, r.w / w, r.h / h};
}

CameraResolution::CameraResolution(engine::IBackend* backend,
                                   const engine::IPreferenceStore* preferences, bool forced)
    : backend_(backend) {
  on_ = forced || (preferences != nullptr && preferences->GetInt(Preference_Key, 0) == 1);
  if (backend_) backend_->SetKeepAspect(on_);
}

void CameraResolution::FitNow() {
  if (!on_ || backend_ == nullptr) return;
  const engine::Vec2 size = backend_->WindowSize();
  const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
  // The stored size starts at 0 x 0, so the first real size is fitted.
  if (w == screenSizeX_ && h == screenSizeY_) return;
  fit_ = FitPicture(w, h);
  backend_->SetKeepAspect(true);
  screenSizeX_ = w;
  screenSizeY_ = h;
}

void CameraResolution::Update(float dt) {
  (void)dt;
  FitNow();
}

}  // namespace bw
