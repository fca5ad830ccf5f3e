#pragma once

#include <string_view>

#include "engine/Services.h"

namespace frame {

class PrefsHelper {
 public:
  // Whether the key-value store holds the key.
  static bool checkUseKey(std::string_view keyname) {
    return engine::Services::keyValueStore().hasKey(keyname);
  }
};

}  // namespace frame
