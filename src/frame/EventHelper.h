#pragma once

#include <functional>

namespace frame {

class EventHelper {
 public:
  // Invokes a parameterless action if it is set.
  static void fire(const std::function<void()>& action) {
    if (action) action();
  }
};

}  // namespace frame
