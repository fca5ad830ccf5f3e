#pragma once

#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Object.h"

namespace engine {

// A subscriber of an Event: a receiver and one of its operations. Two
// handlers are equal when both match, so a handler built afresh at
// unsubscription matches the one built at subscription.
template <class... Args>
class Handler {
 public:
  template <class T>
  static Handler of(T* receiver, void (T::*operation)(Args...)) {
    Handler h;
    h._receiver = receiver;
    h.setKey(operation);
    if constexpr (std::is_base_of_v<Object, T>) {
      h._life = static_cast<const Object*>(receiver)->lifetime();
      h._tracksLife = true;
    }
    h._call = [receiver, operation](Args... args) { (receiver->*operation)(args...); };
    return h;
  }
  static Handler of(void (*function)(Args...)) {
    Handler h;
    h.setKey(function);
    h._call = function;
    return h;
  }

  bool operator==(const Handler& other) const {
    return _receiver == other._receiver && _keyType == other._keyType && _key == other._key;
  }
  // A receiver that is gone is skipped instead of called.
  bool alive() const { return !_tracksLife || !_life.expired(); }
  void operator()(Args... args) const { _call(args...); }

 private:
  template <class F>
  void setKey(F f) {
    static_assert(sizeof(F) <= sizeof(_key));
    std::memcpy(_key.data(), &f, sizeof(F));
    _keyType = &typeid(F);
  }

  const void* _receiver = nullptr;
  const std::type_info* _keyType = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> _key{};
  std::function<void(Args...)> _call;
  std::weak_ptr<void> _life;
  bool _tracksLife = false;
};

// A class-wide event: an ordered list of handlers. Subscribing appends;
// unsubscribing removes the last equal handler. The list is replaced as a
// whole by compare-and-swap, so subscriptions from several threads never
// lose one another; a raise calls the list it read once, in order.
template <class... Args>
class Event {
 public:
  using HandlerType = Handler<Args...>;
  using List = std::vector<HandlerType>;

  void subscribe(const HandlerType& handler) {
    update([&](List& list) {
      list.push_back(handler);
      return true;
    });
  }
  void unsubscribe(const HandlerType& handler) {
    update([&](List& list) {
      for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (*it == handler) {
          list.erase(std::next(it).base());
          return true;
        }
      return false;
    });
  }

  void raise(Args... args) const {
    std::shared_ptr<const List> list = _list.load();
    if (!list) return;
    for (const HandlerType& handler : *list)
      if (handler.alive()) handler(args...);
  }

  // Whether a raise now would reach anyone (handlers of receivers that are
  // gone do not count).
  bool hasSubscribers() const {
    auto list = _list.load();
    if (!list) return false;
    for (const HandlerType& handler : *list)
      if (handler.alive()) return true;
    return false;
  }
  std::size_t subscriberCount() const {
    auto list = _list.load();
    return list ? list->size() : 0;
  }
  void clear() { _list.store(nullptr); }

 private:
  template <class F>
  void update(F&& change) {
    std::shared_ptr<const List> observed = _list.load();
    while (true) {
      auto next = observed ? std::make_shared<List>(*observed) : std::make_shared<List>();
      if (!change(*next)) return;  // nothing to change
      std::shared_ptr<const List> replacement = next->empty() ? nullptr : std::move(next);
      if (_list.compare_exchange_weak(observed, replacement)) return;
    }
  }

  std::atomic<std::shared_ptr<const List>> _list;
};

}  // namespace engine
