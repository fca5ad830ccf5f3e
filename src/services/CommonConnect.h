#pragma once

#include "engine/Event.h"
#include "frame/ComponentSingleton.h"

namespace services {

// The client of the maker's version server. For now it has no server and no
// HTTP client: requestGetVersion only notes (once per client) that no
// version server is configured, and announces the request. The request,
// its answer and the update and notice alerts come with the HTTP client of
// the connectivity services.
class CommonConnect : public frame::ComponentSingleton<CommonConnect> {
 public:
  // Raised by every requestGetVersion, on the main thread.
  static inline engine::Event<> VersionRequested;

  // Starts a version check.
  void requestGetVersion();

  // Kept across scene loads, as the other managers are.
  void init() override;

  static void registerOperations(engine::Operations<CommonConnect>& ops);

 private:
  bool _bToldNoServer = false;
};

}  // namespace services
