#pragma once

#include <string>

#include "engine/AdService.h"
#include "engine/Messaging.h"

namespace platform {

// The desktop has no video advertisements: a video is never shown and never
// answered, and the first request says so in the log.
class DesktopAdService final : public engine::AdService {
 public:
  void init(const std::string& gameId) override;
  void show(ShowCallback done) override;

 private:
  void tellOnce();
  bool _bTold = false;
};

// The desktop has no cloud messaging: the dependency check reports the SDK
// missing, and no token or message ever arrives.
class DesktopMessaging final : public engine::MessagingService {
 public:
  void checkDependencies(StatusCallback done) override;
};

// Installs both desktop services for the rest of the run.
void installDesktopAds();

}  // namespace platform
