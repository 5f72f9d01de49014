#pragma once
// Singleton bases: scene singletons reached through their type, plain lazy singletons, and
// (through core/UserDataBase.h) the saved records.
#include <memory>

#include "core/UserDataBase.h"

namespace bw {

/// A scene object with one live instance, reached through its type. Creating an instance
/// makes it the current one (a second instance replaces the first; nothing is destroyed);
/// destroying the current one empties Inst().
template <typename T>
class SimpleStaticMono {
 public:
  /// The current instance, or nullptr before one was created.
  static T* Inst() { return static_cast<T*>(inst); }

  SimpleStaticMono(const SimpleStaticMono&) = delete;
  SimpleStaticMono& operator=(const SimpleStaticMono&) = delete;

 protected:
  SimpleStaticMono() { inst = this; }
  virtual ~SimpleStaticMono() {
    if (inst == this) inst = nullptr;
  }

 private:
  // Held as the base: the derived part is not built yet when the base constructor runs.
  static inline SimpleStaticMono* inst = nullptr;
};

/// A plain object created with its parameterless constructor on first use.
template <typename T>
class SimpleStaticClass {
 public:
  static T& Inst() {
    if (!inst) inst = std::make_unique<T>();
    return *inst;
  }

 private:
  static inline std::unique_ptr<T> inst;
};

}  // namespace bw
