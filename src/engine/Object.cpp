/*
 * Chains clone contexts per thread through _previous, so a nested copy records into its own
 * context and the outer one takes over again afterwards.
 */
#include "engine/Object.h"

namespace engine::detail {

namespace {
thread_local CloneContext* g_active = nullptr;
}

CloneContext::CloneContext() : _previous(g_active) {
  g_active = this;
}

CloneContext::~CloneContext() {
  if (g_active == this) g_active = _previous;
}

CloneContext* CloneContext::active() {
  return g_active;
}

void CloneContext::resolve() {
  g_active = _previous;  // assignments below must not record themselves
  for (RefBase* ref : _pending) {
    auto it = _map.find(ref->_object);
    // A target outside the copied tree has no entry, so that reference keeps it.
    if (it != _map.end()) ref->assign(it->second);
  }
  _pending.clear();
}

}  // namespace engine::detail
