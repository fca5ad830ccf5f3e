#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/AdService.h"
#include "engine/Messaging.h"

namespace fakes {

// A rewarded-video service that plays each video until the test answers it
// (or, with answerAtOnce, answers inside show).
class FakeAdService final : public engine::AdService {
 public:
  void init(const std::string& gameId) override { gameIds.push_back(gameId); }
  void show(ShowCallback done) override {
    ++shown;
    if (answerAtOnce) {
      done(*answerAtOnce);
      return;
    }
    playing.push_back(std::move(done));
  }

  // Ends the oldest playing video with `result`; false when none plays.
  bool answer(engine::AdShowResult result) {
    if (playing.empty()) return false;
    ShowCallback done = std::move(playing.front());
    playing.pop_front();
    done(result);
    return true;
  }

  std::vector<std::string> gameIds;
  std::deque<ShowCallback> playing;
  std::optional<engine::AdShowResult> answerAtOnce;
  int shown = 0;
};

// A messaging SDK that answers its dependency check at once with
// `answerAtOnce`, or keeps the callback for the test to answer (from any
// thread), and delivers tokens and messages on demand.
class FakeMessaging final : public engine::MessagingService {
 public:
  void checkDependencies(StatusCallback done) override {
    ++checks;
    if (answerAtOnce)
      done(*answerAtOnce);
    else
      pending = std::move(done);
  }

  void answer(engine::DependencyStatus status) {
    StatusCallback done = std::move(pending);
    pending = nullptr;
    if (done) done(status);
  }
  void deliverToken(const std::string& token) { TokenReceived.raise(this, token); }
  void deliverMessage(const engine::PushMessage& message) { MessageReceived.raise(this, message); }

  std::optional<engine::DependencyStatus> answerAtOnce;
  StatusCallback pending;
  int checks = 0;
};

}  // namespace fakes
