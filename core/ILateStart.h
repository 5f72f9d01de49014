#pragma once
// The second start hook of the main scene: runs after the saved records are loaded.

namespace bw {

/// Screens and systems that build their contents from saved data implement this.
class ILateStart {
 public:
  virtual ~ILateStart() = default;
  virtual void LateStart() = 0;
};

}  // namespace bw
