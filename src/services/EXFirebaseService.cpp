#include "services/EXFirebaseService.h"

#include <mutex>

#include "engine/EnumName.h"
#include "engine/Log.h"
#include "engine/Services.h"

namespace services {

namespace {

using TokenHandler = decltype(engine::MessagingService::TokenReceived)::HandlerType;
using MessageHandler = decltype(engine::MessagingService::MessageReceived)::HandlerType;

// Text from outside kept to one log line.
std::string oneLine(std::string_view text) {
  std::string line(text);
  // Control characters become spaces, so "a\nb" is logged as "a b". Without the cast, bytes from
  // 0x80 up would be negative where char is signed, and UTF-8 text would be blanked.
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  return line;
}

std::string statusName(engine::DependencyStatus status) {
  const std::string_view name = engine::enumName(status);
  // A value without a name is shown as its number.
  return name.empty() ? std::to_string(static_cast<int>(status)) : std::string(name);
}

}  // namespace

// The receiver's subscription to one SDK, shared with the SDK's callbacks.
// The lock orders a late dependency answer against the component's end, so
// that nothing is subscribed after it has unsubscribed.
class EXFirebaseService::Link {
 public:
  // The service is not owned and has to outlive the Link.
  explicit Link(engine::MessagingService& service) : _service(&service) {}

  void subscribe() {
    std::lock_guard lock(_mutex);
    // _subscribed keeps each handler from being added twice; _closed refuses an answer that comes
    // after close.
    if (_closed || _subscribed) return;
    _service->TokenReceived.subscribe(TokenHandler::of(&EXFirebaseService::OnTokenReceived));
    _service->MessageReceived.subscribe(MessageHandler::of(&EXFirebaseService::OnMessageReceived));
    _subscribed = true;
  }

  void close() {
    std::lock_guard lock(_mutex);
    // Set even when nothing was subscribed, since that is the case where a dependency answer may
    // still be on its way.
    _closed = true;
    if (!_subscribed) return;
    _service->TokenReceived.unsubscribe(TokenHandler::of(&EXFirebaseService::OnTokenReceived));
    _service->MessageReceived.unsubscribe(
        MessageHandler::of(&EXFirebaseService::OnMessageReceived));
    _subscribed = false;
  }

  bool subscribed() const {
    std::lock_guard lock(_mutex);
    return _subscribed;
  }

  engine::MessagingService& service() const { return *_service; }

 private:
  mutable std::mutex _mutex;
  engine::MessagingService* _service;
  bool _subscribed = false;
  bool _closed = false;
};

std::shared_ptr<EXFirebaseService::Link> EXFirebaseService::link() {
  // Made on first use, so onStarted and InitFirebaseCloudMessaging share one Link whichever runs
  // first.
  if (!_link) _link = std::make_shared<Link>(engine::Services::messaging());
  return _link;
}

void EXFirebaseService::onStarted() {
  std::shared_ptr<Link> shared = link();
  shared->service().checkDependencies([shared](engine::DependencyStatus status) {
    if (status == engine::DependencyStatus::Available) {
      shared->subscribe();
      return;
    }
    // A platform without the SDK (the desktop) has nothing to resolve: one
    // line for the curious, not an error.
    if (status == engine::DependencyStatus::UnavailableMissing) {
      engine::Log::info("no push messaging on this platform");
      return;
    }
    engine::Log::error("Could not resolve all Firebase dependencies: " + statusName(status));
  });
}

void EXFirebaseService::onDestroyed() {
  if (_link) _link->close();
}

void EXFirebaseService::InitFirebaseCloudMessaging() {
  link()->subscribe();
}

bool EXFirebaseService::receiving() const {
  return _link && _link->subscribed();
}

void EXFirebaseService::OnTokenReceived(const engine::MessagingService*, const std::string&) {
  // The token itself is the device's push address: it stays out of the log.
  engine::Log::info("Received a registration token");
}

void EXFirebaseService::OnMessageReceived(const engine::MessagingService*,
                                          const engine::PushMessage& message) {
  engine::Log::info("Received a new message from: " + oneLine(message.from));
}

}  // namespace services
