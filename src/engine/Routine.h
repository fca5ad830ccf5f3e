#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>
#include <variant>

namespace engine {

class Routine;
class CoroutineRecord;

// What a routine waits for when it yields. `co_yield nullptr` waits one
// frame.
struct NextFrame {};
struct WaitForSeconds {
  float seconds = 0;
};
struct WaitForEndOfFrame {};
// A handle on a started coroutine: the yielding routine resumes when it ends.
using CoroutineHandle = std::shared_ptr<CoroutineRecord>;
// A routine yielded by another runs as its own coroutine on the same host;
// the yielding routine resumes when it ends.
using NestedRoutine = std::shared_ptr<Routine>;

using YieldInstruction =
    std::variant<NextFrame, WaitForSeconds, WaitForEndOfFrame, NestedRoutine, CoroutineHandle>;

// A resumable task written as a C++20 coroutine. It is an enumerator: each
// moveNext() runs it to its next co_yield (returning true, with current()
// holding what it yielded) or to its end (returning false). Routines start
// suspended; a host component's startCoroutine steps them with the frame loop.
class Routine {
 public:
  struct promise_type {
    YieldInstruction current;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(std::nullptr_t) {
      current = NextFrame{};
      return {};
    }
    std::suspend_always yield_value(YieldInstruction instruction) {
      current = std::move(instruction);
      return {};
    }
    std::suspend_always yield_value(Routine&& nested) {
      current = std::make_shared<Routine>(std::move(nested));
      return {};
    }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  // A default-made routine has no steps.
  bool valid() const { return static_cast<bool>(_handle); }
  bool done() const { return !_handle || _handle.done(); }

  // Runs to the next yield; false once the routine has ended.
  bool moveNext() {
    if (done()) return false;
    _handle.resume();
    return !_handle.done();
  }
  const YieldInstruction& current() const { return _handle.promise().current; }

 private:
  explicit Routine(std::coroutine_handle<promise_type> handle) : _handle(handle) {}
  void reset() {
    if (_handle) _handle.destroy();
    _handle = {};
  }

  std::coroutine_handle<promise_type> _handle;
};

}  // namespace engine
