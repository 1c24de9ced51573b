#pragma once
// Timed routines as C++20 coroutines. A routine is lazy: the world starts it and runs it at
// once up to its first wait. `co_await` takes a frame, seconds of game time, a physics step,
// or another Routine, which then runs inline like a call and resumes its caller when done.
#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace engine {

class Behaviour;
class World;

enum class WaitKind { None, Frame, Seconds, Step };

// Shared by a root routine and every routine it awaits; the scheduler reads it.
struct RoutineState {
  World* world = nullptr;        // the world that runs it: waits count its frames and time
  std::coroutine_handle<> leaf;  // the innermost suspended coroutine
  WaitKind wait = WaitKind::None;
  double wakeTime = 0;
  unsigned long long wakeFrame = 0;
  unsigned long long wakeStep = 0;
  bool done = false;
  bool stopped = false;
  bool running = false;
};

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> caller;
    std::exception_ptr error;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.caller) {
          p.state->leaf = p.caller;
          return p.caller;
        }
        p.state->done = true;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { destroy(); }

  bool valid() const { return static_cast<bool>(handle_); }
  std::coroutine_handle<promise_type> handle() const { return handle_; }

  // Awaiting another routine runs it inline under the same root.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> caller) noexcept {
    auto& p = handle_.promise();
    p.state = caller.promise().state;
    p.caller = caller;
    p.state->leaf = handle_;
    return handle_;
  }
  void await_resume() const {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
  }

 private:
  void destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
};

// Awaitables. Each records what the routine waits for; the world resumes it.
struct WaitForFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept;
  void await_resume() const noexcept {}
};
struct WaitForSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept;
  void await_resume() const noexcept {}
};
struct WaitForStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept;
  void await_resume() const noexcept {}
};

inline WaitForFrame nextFrame() { return {}; }
inline WaitForSeconds seconds(double s) { return {s}; }
inline WaitForStep nextStep() { return {}; }

// A started routine, as its owner sees it; stopping through it is safe at any time.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool running() const {
    auto s = state_.lock();
    return s && !s->done && !s->stopped;
  }
  std::shared_ptr<RoutineState> state() const { return state_.lock(); }

 private:
  std::weak_ptr<RoutineState> state_;
};

}  // namespace engine
