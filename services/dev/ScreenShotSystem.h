#pragma once
// The capture tool of a development run: Q and E step through the magic effects shown in the
// middle of the field, C writes the shown effect's icon (128 x 128 from the centre of the
// picture) to <data>/Sprites/N.png, S writes a full screenshot named by the UTC time.
#include <functional>
#include <string>

#include "battle/BattleTemplates.h"
#include "core/DateTime.h"
#include "engine/platform/IBackend.h"
#include "engine/platform/InputState.h"
#include "engine/templates/TemplateLibrary.h"
#include "ui/BaseViewStatic.h"

namespace bw {

/// The capture keys and their status line.
class ScreenShotSystem : public BaseViewStatic<ScreenShotSystem> {
 public:
  engine::Ref<engine::Text> debugText;
  engine::Ref<engine::GameObject> curEffectObject;
  /// Template folder of the effects; the effect shown is dataPath + curNum.
  std::string dataPath = "Skills/";
  int curNum = 1;
  int screenShotSizeX = 128, screenShotSizeY = 128;

  const engine::InputState* input = nullptr;
  engine::IBackend* backend = nullptr;
  /// The data folder the pictures go under.
  std::string dataFolder;
  std::function<DateTime()> now;

  void BindLayout(LayoutBinder& binder) override;
  void ShowEffect();
  /// Takes the icon from the next finished frame.
  void CaptureScreen();
  /// Takes a full screenshot from the next finished frame.
  void SaveScreenshot();
  /// "ScreenShots/2026-12-26-145905.png" for that UTC time.
  static std::string ScreenshotName(const DateTime& utc);

 protected:
  void Update(float dt) override;

 private:
  enum class Pending { None, Icon, Full };
  void WritePending();
  bool Write(const engine::Bitmap& image, const std::string& relative);

  Pending pending_ = Pending::None;
  int waitFrames_ = 0;
  engine::TemplateLibrary templates_{engine::TemplateLibrary::DefaultRoot(),
                                     BattleTemplateRegistry()};
};

}  // namespace bw
