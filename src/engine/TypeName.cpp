/*
 * Reduces a type's runtime name to its bare class name, starting from the mangled text if
 * demangling fails.
 */
#include "engine/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string demangledClassName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates with malloc, hence free as the deleter.
  std::unique_ptr<char, void (*)(void*)> raw(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string full = (status == 0 && raw) ? raw.get() : type.name();
  // Drop template arguments, then namespaces: "ns::Foo<int>" -> "Foo".
  if (auto angle = full.find('<'); angle != std::string::npos) full.erase(angle);
  // Searched after the template cut, so a "::" inside the arguments cannot match.
  if (auto colon = full.rfind("::"); colon != std::string::npos) full.erase(0, colon + 2);
  return full;
}

}  // namespace engine
