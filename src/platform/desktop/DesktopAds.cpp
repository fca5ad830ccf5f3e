/*
 * Answers the engine's ad and messaging services where neither exists: ad calls share one flag
 * that limits the log to a single line, and the dependency check calls back before it returns.
 */
#include "platform/desktop/DesktopAds.h"

#include "engine/Log.h"
#include "engine/Services.h"

namespace platform {

void DesktopAdService::init(const std::string&) {
  tellOnce();
}

void DesktopAdService::show(ShowCallback) {
  tellOnce();
}

void DesktopAdService::tellOnce() {
  // Both init() and show() land here, whichever comes first.
  if (_bTold) return;
  _bTold = true;
  engine::Log::info("no ad service");
}

void DesktopMessaging::checkDependencies(StatusCallback done) {
  if (done) done(engine::DependencyStatus::UnavailableMissing);
}

void installDesktopAds() {
  // Process-wide, so they outlive every scene that could still reach them.
  static DesktopAdService ads;
  static DesktopMessaging messaging;
  engine::Services::setAdService(&ads);
  engine::Services::setMessaging(&messaging);
}

}  // namespace platform
