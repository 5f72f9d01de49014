#pragma once
// A back-key view that is not a singleton: shown by activating its root child.
#include "engine/scene/GameObject.h"
#include "ui/EscapeSystem.h"

namespace bw {

/// A plain view whose root child is deactivated while it is closed.
class BaseViewEscape : public engine::Component {
 public:
  engine::Ref<engine::GameObject> rootView;

  virtual void Open();
  virtual void Close();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  EscapeAction CloseAction();
};

}  // namespace bw
