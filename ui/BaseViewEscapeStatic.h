#pragma once
// A screen that the back key closes: opening registers its Close with the back-key
// registry, closing (however it happens) removes it again.
#include "ui/BaseViewStatic.h"
#include "ui/EscapeSystem.h"

namespace bw {

/// Operation ids of the back-key actions views register.
enum class EscapeOperation : int { Close = 1, ClosePanel = 2 };

/// The back-key action that calls `close` on `view` while the view lives.
inline EscapeAction MakeCloseAction(engine::Component& view, std::function<void()> close) {
  return EscapeAction{&view, static_cast<int>(EscapeOperation::Close), std::move(close),
                      view.Life().Flag()};
}

/// The back-key action that closes `panel`, a part shown over its screen `owner`, while the
/// owner lives. Registered while the panel shows, it sits above the screen's own action, so
/// the back key closes the panel first.
inline EscapeAction MakePanelCloseAction(engine::Component& owner, engine::GameObject& panel,
                                         std::function<void()> close) {
  return EscapeAction{&panel, static_cast<int>(EscapeOperation::ClosePanel), std::move(close),
                      owner.Life().Flag()};
}

/// A screen reached through its type T that registers for the back key while open.
/// Screens overriding Close call this Close first, so their own closing work also runs
/// when the back key closes them.
template <typename T>
class BaseViewEscapeStatic : public BaseViewStatic<T> {
 public:
  void Open() override {
    BaseViewStatic<T>::Open();
    if (EscapeSystem* escape = EscapeSystem::Inst()) escape->AddView(CloseAction());
  }
  void Close() override {
    if (this->canvas) this->canvas->SetEnabled(false);
    if (EscapeSystem* escape = EscapeSystem::Inst()) escape->RemoveView(CloseAction());
  }

 protected:
  void OnDestroy() override {
    if (EscapeSystem* escape = EscapeSystem::Inst()) escape->RemoveView(CloseAction());
  }

 private:
  EscapeAction CloseAction() {
    return MakeCloseAction(*this, [this] { this->Close(); });
  }
};

}  // namespace bw
