#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/Event.h"

namespace engine {

// How the messaging SDK's check of what it needs on the device ended.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,        // the services it needs are turned off
  UnavailableInvalid,         // they are installed but broken
  UnavailableMissing,         // not on this device or platform
  UnavailablePermission,      // the app may not use them
  UnavailableUpdateRequired,  // too old, and could not be updated
  UnavailableUpdating,        // being updated now
  UnavailableOther,
};

// A push message as the SDK delivers it.
struct PushMessage {
  std::string from;  // the sender
  std::string messageId;
  std::map<std::string, std::string> data;
};

// The cloud-messaging SDK. Its callbacks and notifications may arrive on a
// thread of its own: their handlers must touch no state of the app.
class MessagingService {
 public:
  using StatusCallback = std::function<void(DependencyStatus)>;

  virtual ~MessagingService() = default;
  // Checks, and where it can fixes, what the SDK needs on the device; `done`
  // is called once with the outcome, possibly on another thread.
  virtual void checkDependencies(StatusCallback done) = 0;

  // Raised by the backend with itself as the sender. Subscribing and
  // unsubscribing are safe from any thread.
  Event<const MessagingService*, const std::string&> TokenReceived;
  Event<const MessagingService*, const PushMessage&> MessageReceived;
};

}  // namespace engine
