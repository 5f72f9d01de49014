#pragma once
// Timed routines as C++20 coroutines: a function returning Routine that waits with
// `co_await WaitSeconds(1.0f)`, `co_await WaitFrame()`, `co_await WaitFixedStep()` or
// `co_await OtherRoutine()`. A scene runs it on behalf of an owner object or component and
// drops it (destroying its frame) when the owner is hidden or destroyed.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace bw::engine {

/// What a suspended routine waits for.
enum class RoutineWaitKind { None, Seconds, Frame, FixedStep };

/// A coroutine that runs across frames. Move-only; owns its frame until handed to a scene.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    RoutineWaitKind waitKind = RoutineWaitKind::None;
    float waitSeconds = 0.0f;
    Handle parent;  // the routine awaiting this one, if any
    Handle child;   // the routine this one awaits, if any
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept {
        Handle parent = h.promise().parent;
        if (parent) {
          parent.promise().child = {};
          return parent;
        }
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }
  bool Done() const { return !handle_ || handle_.done(); }
  /// Gives up ownership of the frame (the scheduler takes it).
  Handle Release() { return std::exchange(handle_, {}); }

  /// Awaiting another routine runs it inside this one until it ends.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
      child.promise().parent = parent;
      parent.promise().child = child;
      parent.promise().waitKind = RoutineWaitKind::None;
      return child;
    }
    void await_resume() {
      std::exception_ptr error = child ? child.promise().error : nullptr;
      if (error) std::rethrow_exception(error);
    }
  };
  struct OwningAwaiter : Awaiter {
    explicit OwningAwaiter(Handle h) : Awaiter{h} {}
    OwningAwaiter(OwningAwaiter&& o) noexcept : Awaiter{std::exchange(o.child, {})} {}
    ~OwningAwaiter() {
      if (child) child.destroy();
    }
  };
  OwningAwaiter operator co_await() && { return OwningAwaiter(Release()); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// Waits at least `seconds` of scaled scene time; resumes after the Update of the frame in
/// which the time is reached.
struct WaitSeconds {
  float seconds;
  explicit WaitSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitKind = RoutineWaitKind::Seconds;
    h.promise().waitSeconds = seconds;
  }
  void await_resume() const noexcept {}
};

/// Waits until after the Update of the next frame.
struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitKind = RoutineWaitKind::Frame;
  }
  void await_resume() const noexcept {}
};

/// Waits until after the physics of the next fixed step.
struct WaitFixedStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitKind = RoutineWaitKind::FixedStep;
  }
  void await_resume() const noexcept {}
};

}  // namespace bw::engine
