#include "services/CommonConnect.h"

#include "engine/Log.h"
#include "engine/World.h"

namespace services {

void CommonConnect::registerOperations(engine::Operations<CommonConnect>& ops) {
  ops.add("requestGetVersion", &CommonConnect::requestGetVersion);
}

void CommonConnect::init() {
  world().keepAcrossLoads(gameObject());
}

void CommonConnect::requestGetVersion() {
  if (!_bToldNoServer) {
    _bToldNoServer = true;
    engine::Log::info("no version server is configured; the version check is skipped");
  }
  VersionRequested.raise();
}

}  // namespace services
