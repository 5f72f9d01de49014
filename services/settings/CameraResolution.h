#pragma once
// The fixed 16:9 picture: when the stored option is on as the scene starts, the picture is
// fitted into the window with black bars, refitted whenever the window changes shape.
#include "engine/PreferenceStore.h"
#include "engine/platform/IBackend.h"
#include "engine/scene/Component.h"

namespace bw {

/// Where the picture lands in a window, as fractions of the window (x, y from the top left).
struct PictureFit {
  float x = 0, y = 0, w = 1, h = 1;
};

/// The 16:9 picture in a window of `width` x `height`: wider windows get bars left and right,
/// taller ones above and below.
PictureFit FitPicture(int width, int height);

/// Keeps the picture at 16:9 while the option is on (a component of the scene's camera).
class CameraResolution : public engine::Component {
 public:
  static constexpr const char* Preference_Key = "CameraResulutionOn";

  /// Reads the option once: on when the preference is 1, or when `forced` (--keep-aspect).
  CameraResolution(engine::IBackend* backend, const engine::IPreferenceStore* preferences,
                   bool forced);

  bool On() const { return on_; }
  const PictureFit& Fit() const { return fit_; }
  /// Refits when the window size differs from the one fitted last.
  void FitNow();

 protected:
  void Start() override { FitNow(); }
  void Update(float dt) override;

 private:
  engine::IBackend* backend_;
  bool on_ = false;
  int screenSizeX_ = 0;
  int screenSizeY_ = 0;
  PictureFit fit_;
};

}  // namespace bw
