#pragma once
// The small views of the first run and of long operations: the language choice, the terms
// agreement, a notice box and a blocking lock screen.
#include <functional>
#include <string>

#include "ui/BaseViewEscapeStatic.h"
#include "ui/BaseViewStatic.h"
#include "ui/ScreenContext.h"

namespace bw {

/// The first-run language choice (Korean or English); no back key.
class LanguageView : public BaseViewStatic<LanguageView> {
 public:
  engine::Ref<engine::Button> koreanButton;
  engine::Ref<engine::Button> englishButton;
  ScreenContext context;

  void BindLayout(LayoutBinder& binder) override;
  /// Closes the view, records the choice as made, then changes the language as the settings
  /// screen does (a new language saves and reloads the main scene).
  void ButtonSelect(int num);
};

/// The first-run agreement to the terms; no back key.
class AgreeView : public BaseViewStatic<AgreeView> {
 public:
  static constexpr int Tutorial_Number = 1;
  engine::Ref<engine::Button> agreeButton;
  engine::Ref<engine::Button> termsButton;
  engine::Ref<engine::Button> privacyButton;
  ScreenContext context;

  void BindLayout(LayoutBinder& binder) override;
  /// Closes the view, records the agreement and shows tutorial 1 once.
  void ButtonAgree();
};

/// A short notice coloured as good or bad news; a back-key view.
class NoticePopupView : public BaseViewEscapeStatic<NoticePopupView> {
 public:
  engine::Ref<engine::Text> displayText;
  engine::Ref<engine::Image> buttonImage;
  engine::Ref<engine::Button> closeButton;
  engine::Color positiveTextColor = engine::Color::Rgb8(0x7c, 0xe8, 0x8c);
  engine::Color negativeTextColor = engine::Color::Rgb8(0xff, 0x8a, 0x80);

  void BindLayout(LayoutBinder& binder) override;
  void SimpleOpen(const std::string& noticeText, bool isPositive);
};

/// A blocking screen with a message while a long operation runs; no back key.
class LockView : public BaseViewStatic<LockView> {
 public:
  engine::Ref<engine::Text> centerText;

  void BindLayout(LayoutBinder& binder) override;
  void InitOpen(const std::string& text);
};

/// Opens the first-run views a profile still needs: the language choice first, then the
/// agreement (each opens once its flag is false). Returns whether any was opened.
bool OpenFirstRunViews(const UserInfoDataBase& profile);

}  // namespace bw
