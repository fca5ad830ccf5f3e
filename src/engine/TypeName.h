#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

// The unqualified class name of a type ("SettingManager" for
// frame::SettingManager), demangled once per type.
std::string demangledClassName(const std::type_info& type);

template <class T>
const std::string& typeNameOf() {
  static const std::string name = demangledClassName(typeid(T));
  return name;
}

}  // namespace engine
