#pragma once
// What a tab group needs from a sub-view: show it and hide it.

namespace bw {

/// A sub-view switched by a tab button.
class IToggleViewBase {
 public:
  virtual ~IToggleViewBase() = default;
  virtual void ActiveAction() = 0;
  virtual void InactiveAction() = 0;
};

}  // namespace bw
