#pragma once
// A weak reference to a scene object or component that reads as empty once its target is
// destroyed, so holders (pools, target lists, routines) never touch a dead object.
#include <memory>

namespace bw::engine {

/// The shared "still alive" flag of one scene object or component.
class LifeToken {
 public:
  LifeToken() : alive_(std::make_shared<bool>(true)) {}
  LifeToken(const LifeToken&) : LifeToken() {}  // a copy is a new life
  LifeToken& operator=(const LifeToken&) { return *this; }
  ~LifeToken() { *alive_ = false; }

  bool Alive() const { return *alive_; }
  void Kill() { *alive_ = false; }
  const std::shared_ptr<bool>& Flag() const { return alive_; }

 private:
  std::shared_ptr<bool> alive_;
};

/// Weak reference to a T that has `const LifeToken& Life() const`.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) {  // NOLINT(google-explicit-constructor): converts like a pointer
    if (target != nullptr) {
      ptr_ = target;
      alive_ = target->Life().Flag();
    }
  }
  Ref(T& target) : Ref(&target) {}  // NOLINT(google-explicit-constructor)

  /// The target, or nullptr when it is gone (or was never set).
  T* Get() const { return alive_ && *alive_ ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* o) const { return Get() == o; }
  void Reset() { *this = Ref(); }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<bool> alive_;
};

}  // namespace bw::engine
