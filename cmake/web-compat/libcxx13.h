// The C++20 library pieces the code uses that Emscripten 3.1.6's libc++ (13)
// lacks, forced into every web translation unit by the build:
// std::atomic<std::shared_ptr<T>> (over the older free functions,
// std::atomic_load and friends on a shared_ptr) and make_unique_for_overwrite.
#pragma once
#ifdef __cplusplus
#include <atomic>
#include <memory>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
namespace std {
// The general atomic template accepts only trivially copyable types, which a shared_ptr is not,
// hence this specialization.
template <class T>
struct atomic<shared_ptr<T>> {
  using value_type = shared_ptr<T>;
  atomic() noexcept = default;
  // Initialization is not an atomic operation; the object must reach other threads by some
  // synchronized means.
  atomic(shared_ptr<T> value) noexcept : value_(std::move(value)) {}
  atomic(const atomic&) = delete;
  atomic& operator=(const atomic&) = delete;

  // The returned copy holds its own share, so the object stays alive even if another thread stores
  // a new pointer right after.
  shared_ptr<T> load(memory_order order = memory_order_seq_cst) const noexcept {
    return atomic_load_explicit(&value_, order);
  }
  operator shared_ptr<T>() const noexcept { return load(); }
  void store(shared_ptr<T> value, memory_order order = memory_order_seq_cst) noexcept {
    atomic_store_explicit(&value_, std::move(value), order);
  }
  void operator=(shared_ptr<T> value) noexcept { store(std::move(value)); }
  shared_ptr<T> exchange(shared_ptr<T> value, memory_order order = memory_order_seq_cst) noexcept {
    return atomic_exchange_explicit(&value_, std::move(value), order);
  }
  // Succeeds only if both pointers are equal and share ownership; otherwise the current value is
  // written to expected, ready for a retry. The weak form may also fail for no reason, so call it
  // in a loop.
  bool compare_exchange_weak(shared_ptr<T>& expected, shared_ptr<T> desired,
                             memory_order order = memory_order_seq_cst) noexcept {
    // A failed exchange only loads, so its order may not contain a release: acq_rel becomes
    // acquire, release becomes relaxed, and the others pass unchanged.
    return atomic_compare_exchange_weak_explicit(&value_, &expected, std::move(desired), order,
                                                 order == memory_order_acq_rel   ? memory_order_acquire
                                                 : order == memory_order_release ? memory_order_relaxed
                                                                                 : order);
  }
  bool compare_exchange_strong(shared_ptr<T>& expected, shared_ptr<T> desired,
                               memory_order order = memory_order_seq_cst) noexcept {
    return atomic_compare_exchange_strong_explicit(&value_, &expected, std::move(desired), order,
                                                   order == memory_order_acq_rel ? memory_order_acquire
                                                   : order == memory_order_release
                                                       ? memory_order_relaxed
                                                       : order);
  }
  static constexpr bool is_always_lock_free = false;

 private:
  // After construction, touch this only through the atomic free functions; a plain read would race
  // with a concurrent store.
  shared_ptr<T> value_;
};

template <class T>
  requires is_unbounded_array_v<T>
unique_ptr<T> make_unique_for_overwrite(size_t size) {
  // No parentheses after the brackets, so elements are default-initialized: a char buffer of 4096
  // holds indeterminate bytes until written.
  return unique_ptr<T>(new remove_extent_t<T>[size]);
}
// Fixed-size arrays such as int[8] match neither overload, so they fail to compile.
template <class T>
  requires(!is_array_v<T>)
unique_ptr<T> make_unique_for_overwrite() {
  // A class type still runs its default constructor; only types like int stay unset.
  return unique_ptr<T>(new T);
}
}  // namespace std
#endif
#endif
