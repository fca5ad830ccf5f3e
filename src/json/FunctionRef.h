#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace json {

template <class Signature>
class FunctionRef;

// A non-owning reference to a callable, for callbacks that are called before
// the call that takes them returns (no allocation, one indirect call). The
// callable must outlive the FunctionRef: pass lambdas directly as arguments.
template <class R, class... Args>
class FunctionRef<R(Args...)> {
 public:
  template <class F>
  requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> &&
           std::is_invocable_r_v<R, F&, Args...>)
      FunctionRef(F&& f)  // NOLINT(google-explicit-constructor): used like a function parameter
      : _object(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
        _call([](void* object, Args... args) -> R {
          return (*static_cast<std::remove_reference_t<F>*>(object))(std::forward<Args>(args)...);
        }) {}

  R operator()(Args... args) const { return _call(_object, std::forward<Args>(args)...); }

 private:
  void* _object;
  R (*_call)(void*, Args...);
};

}  // namespace json
