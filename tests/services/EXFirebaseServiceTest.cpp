// The cloud-messaging receiver: it listens only after the SDK's check
// succeeds, logs a failed check, never logs the token, stops listening when
// destroyed, and stays sound when the SDK answers on its own thread.

#include <gtest/gtest.h>

#include <thread>

#include "services/EXFirebaseService.h"
#include "services/ServiceFixture.h"

using engine::DependencyStatus;
using services::EXFirebaseService;

namespace {

class EXFirebaseServiceTest : public ServiceFixture {
 protected:
  // The frame lets the new component start and ask for the check. With answerAtOnce set, the
  // answer has been handled by the time this returns; otherwise the check is still open.
  EXFirebaseService* startReceiver() {
    auto* receiver = world.createObject("Firebase")->addComponent<EXFirebaseService>();
    frame();
    return receiver;
  }
  // The frame carries the destruction out; the receiver pointer must not be used afterwards.
  void destroy(EXFirebaseService* receiver) {
    world.destroy(&receiver->gameObject());
    frame();
  }
  // True if even one of the two handlers is left, so a false result means both are gone.
  bool subscribed() const {
    return messaging.TokenReceived.hasSubscribers() || messaging.MessageReceived.hasSubscribers();
  }
};

constexpr const char* kToken = "fcm-token-1234567890abcdef";
// The start of the log line for a failed check; the name of the status follows it directly.
constexpr const char* kNoDependencies = "Could not resolve all Firebase dependencies: ";

}  // namespace

TEST_F(EXFirebaseServiceTest, AfterASuccessfulCheckTokensAndMessagesAreLoggedButNeverTheToken) {
  messaging.answerAtOnce = DependencyStatus::Available;
  EXFirebaseService* receiver = startReceiver();
  EXPECT_EQ(messaging.checks, 1);
  EXPECT_TRUE(receiver->receiving());

  messaging.deliverToken(kToken);
  // The line break in the sender must come out as a space, so that one message stays one log line
  // and its text cannot pass for a second entry.
  messaging.deliverMessage({.from = "/topics/news\nforged line", .messageId = "m1"});
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(linesWith(kToken), 0) << "the token stays out of the log";
  EXPECT_NE(logged[0].text.find("token"), std::string::npos) << logged[0].text;
  EXPECT_EQ(logged[1].text, "Received a new message from: /topics/news forged line");
  EXPECT_EQ(linesWith(kNoDependencies), 0);
}

TEST_F(EXFirebaseServiceTest, AFailedCheckIsLoggedWithItsStatusAndNothingIsReceived) {
  const std::pair<DependencyStatus, const char*> cases[] = {
      {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
      {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
      {DependencyStatus::UnavailableOther, "UnavailableOther"},
  };
  for (const auto& [status, name] : cases) {
    // The log is shared by the rounds, and each expects exactly one line of its own.
    logged.clear();
    messaging.answerAtOnce = status;
    EXFirebaseService* receiver = startReceiver();
    ASSERT_EQ(logged.size(), 1u) << name;
    EXPECT_EQ(logged[0].level, engine::LogLevel::Error);
    EXPECT_EQ(logged[0].text, std::string(kNoDependencies) + name);
    EXPECT_FALSE(receiver->receiving());
    EXPECT_FALSE(subscribed());
    // Delivered after the failed check: a handler left listening would add a second line.
    messaging.deliverToken(kToken);
    EXPECT_EQ(logged.size(), 1u) << "nothing listens";
    destroy(receiver);
  }
}

TEST_F(EXFirebaseServiceTest, DestroyingTheReceiverUnsubscribesBothHandlers) {
  messaging.answerAtOnce = DependencyStatus::Available;
  EXFirebaseService* receiver = startReceiver();
  receiver->InitFirebaseCloudMessaging();  // a second call adds no second handler
  EXPECT_EQ(messaging.TokenReceived.subscriberCount(), 1u);
  EXPECT_EQ(messaging.MessageReceived.subscriberCount(), 1u);
  destroy(receiver);
  EXPECT_FALSE(subscribed());
  messaging.deliverMessage({.from = "sender"});
  // Empty also because a successful check by itself logs nothing.
  EXPECT_TRUE(logged.empty());
}

TEST_F(EXFirebaseServiceTest, AnswersAndNotificationsFromAnotherThreadAreHandled) {
  EXFirebaseService* receiver = startReceiver();
  EXPECT_FALSE(receiver->receiving()) << "nothing before the check completes";
  // The answer comes first because the receiver subscribes on it; a token delivered earlier would
  // reach no handler.
  std::thread sdk([this] {
    messaging.answer(DependencyStatus::Available);
    messaging.deliverToken(kToken);
    messaging.deliverMessage({.from = "123456789"});
  });
  // Joining first means that the thread's work is finished and can be read here. No frame follows,
  // so the receiver must subscribe and log without waiting for one.
  sdk.join();
  EXPECT_TRUE(receiver->receiving());
  EXPECT_EQ(linesWith("Received a new message from: 123456789"), 1);
  EXPECT_EQ(linesWith(kToken), 0);
  EXPECT_EQ(logged.size(), 2u);
}

TEST_F(EXFirebaseServiceTest, ACheckThatCompletesAfterTheReceiverIsGoneSubscribesNothing) {
  EXFirebaseService* receiver = startReceiver();
  destroy(receiver);
  // The check was asked for by a receiver that no longer exists, so the late answer must neither
  // touch it nor subscribe on its behalf.
  std::thread sdk([this] { messaging.answer(DependencyStatus::Available); });
  sdk.join();
  EXPECT_FALSE(subscribed());
}

TEST_F(EXFirebaseServiceTest, ACheckRacingTheReceiversEndNeverLeavesAHandlerBehind) {
  // Repeated because the timing differs from round to round. If the answer wins, destruction has
  // to remove the handlers; if destruction wins, the answer must add none.
  for (int round = 0; round < 200; ++round) {
    EXFirebaseService* receiver = startReceiver();
    std::thread sdk([this] { messaging.answer(DependencyStatus::Available); });
    destroy(receiver);
    // Both sides must be done before the check, or an answer still under way could subscribe after
    // it.
    sdk.join();
    ASSERT_FALSE(subscribed()) << "round " << round;
  }
}

// The desktop has no messaging SDK: that is said once, as information.
TEST_F(EXFirebaseServiceTest, WithNoMessagingInstalledTheCheckFailsOnceAndQuietly) {
  engine::Services::setMessaging(nullptr);
  EXFirebaseService* receiver = startReceiver();
  EXPECT_EQ(linesWith(kNoDependencies), 0);
  EXPECT_FALSE(receiver->receiving());
  // One more frame shows that the message is not repeated.
  frame();
  ASSERT_EQ(logged.size(), 1u);
  // Info, where a check that the SDK itself fails is logged as Error.
  EXPECT_EQ(logged[0].level, engine::LogLevel::Info);
}
