#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Messaging.h"

namespace services {

// The cloud-messaging receiver, placed once in the scoreboard scene. Once the
// SDK reports that it can run, the receiver listens for the registration
// token and push messages, and only notes them in the log: the device token
// the version check sends comes from the scoreboard screen.
//
// The SDK may answer on a thread of its own, and possibly after this
// component is gone; its callbacks therefore reach only a small shared link
// (never the component) and the handlers are class-wide functions that
// touch no state of the app.
class EXFirebaseService : public engine::ComponentOf<EXFirebaseService> {
 public:
  EXFirebaseService() = default;
  // A copy listens on its own: it shares nothing with the original.
  EXFirebaseService(const EXFirebaseService& other) : ComponentOf(other) {}

  // Subscribes the two handlers to the SDK's notifications (once).
  void InitFirebaseCloudMessaging();
  // Whether the handlers are subscribed now.
  bool receiving() const;

  static void OnTokenReceived(const engine::MessagingService* sender, const std::string& token);
  static void OnMessageReceived(const engine::MessagingService* sender,
                                const engine::PushMessage& message);

 protected:
  void onStarted() override;
  void onDestroyed() override;

 private:
  class Link;
  std::shared_ptr<Link> link();

  std::shared_ptr<Link> _link;
};

}  // namespace services
