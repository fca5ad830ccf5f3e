#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Routine.h"
#include "engine/Value.h"

namespace engine {

class Component;
class GameObject;

// A named operation of a component class: what buttons, alerts and tween
// completions call by name.
struct Operation {
  // Calls the operation; false when the argument does not fit its parameter.
  std::function<bool(Component&, const Value&)> call;
  // Set for operations that return a routine (state handlers and the like).
  std::function<Routine(Component&)> routine;
};

class OperationTable {
 public:
  const Operation* find(std::string_view name) const {
    auto it = _ops.find(std::string(name));
    return it == _ops.end() ? nullptr : &it->second;
  }
  void put(std::string name, Operation op) { _ops[std::move(name)] = std::move(op); }

 private:
  std::unordered_map<std::string, Operation> _ops;
};

// Filled once per class by its static registerOperations(Operations<T>&).
template <class T>
class Operations {
 public:
  void add(std::string name, void (T::*op)()) {
    put(std::move(name), [op](T& self, const Value&) {
      (self.*op)();
      return true;
    });
  }
  // The argument is passed through: an operation given the pressed object
  // takes GameObject*, one given a number takes int or float, and so on.
  template <class P>
  void add(std::string name, void (T::*op)(P)) {
    using Arg = std::remove_cvref_t<P>;
    put(std::move(name), [op](T& self, const Value& value) {
      if constexpr (std::is_same_v<Arg, Value>) {
        (self.*op)(value);
        return true;
      } else {
        std::optional<Arg> arg = value.as<Arg>();
        if (!arg && value.empty() && std::is_pointer_v<Arg>) arg = Arg{};
        if (!arg) return false;
        (self.*op)(*arg);
        return true;
      }
    });
  }
  void add(std::string name, Routine (T::*op)()) {
    Operation operation;
    operation.routine = [op](Component& self) { return (static_cast<T&>(self).*op)(); };
    _table.put(std::move(name), std::move(operation));
  }

  OperationTable release() { return std::move(_table); }

 private:
  template <class F>
  void put(std::string name, F f) {
    Operation operation;
    operation.call = [f](Component& self, const Value& value) {
      return f(static_cast<T&>(self), value);
    };
    _table.put(std::move(name), std::move(operation));
  }

  OperationTable _table;
};

}  // namespace engine
