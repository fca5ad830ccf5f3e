// The rewarded-video component: the game id it starts the service with, the
// outcome it returns (always the previous video's) and records, and answers
// that come late or not at all.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "services/EXVideoAds.h"
#include "services/KeyList.h"
#include "services/ServiceFixture.h"

using engine::AdShowResult;
using services::AdsResult;
using services::EXVideoAds;
using services::KeyList;

namespace {

// Drives the rewarded-video component against a fake ad service that queues each video's callback
// until the test answers it. ShowRewardedAd() returns the outcome recorded so far and starts a new
// video, whose answer later overwrites isReward. A caller therefore learns the result of one video
// from the next call, or by reading isReward after the answer. The identifier test at the end
// stands apart and only checks the length and characters of constants.
class EXVideoAdsTest : public ServiceFixture {
 protected:
  // A started video component.
  EXVideoAds* startAds() {
    auto* ads = world.createObject("EXVideoAds")->addComponent<EXVideoAds>();
    frame();
    return ads;
  }
};

}  // namespace

TEST_F(EXVideoAdsTest, StartingSetsTheInstanceAndInitialisesTheServiceWithTheAndroidId) {
  auto* component = world.createObject("EXVideoAds")->addComponent<EXVideoAds>();
  // The component exists but has not had its first frame, and that frame is what sets Instance and
  // calls init.
  EXPECT_NE(EXVideoAds::Instance.get(), component) << "set when it starts, not before";
  EXPECT_TRUE(ads.gameIds.empty());
  frame();
  EXPECT_EQ(EXVideoAds::Instance.get(), component);
  ASSERT_EQ(ads.gameIds.size(), 1u);
  EXPECT_EQ(ads.gameIds[0], KeyList::VideoAds_Android);
}

TEST_F(EXVideoAdsTest, EachShowReturnsThePreviousOutcomeWhileTheNewVideoPlays) {
  EXVideoAds* component = startAds();
  // No video has ended yet, so the first call can only return Empty.
  EXPECT_EQ(component->ShowRewardedAd(), AdsResult::Empty);
  ASSERT_TRUE(ads.answer(AdShowResult::Finished));
  EXPECT_EQ(component->isReward, AdsResult::Finished);

  // Returns Finished from the first video while the second starts. After that one is skipped, the
  // third call returns Skipped, which makes three shows in all.
  EXPECT_EQ(component->ShowRewardedAd(), AdsResult::Finished);
  EXPECT_EQ(ads.playing.size(), 1u) << "the new video is still playing";
  ASSERT_TRUE(ads.answer(AdShowResult::Skipped));
  EXPECT_EQ(component->ShowRewardedAd(), AdsResult::Skipped);
  EXPECT_EQ(ads.shown, 3);
}

TEST_F(EXVideoAdsTest, EachOutcomeIsRecordedAndAnyOtherLeavesTheRecord) {
  struct Case {
    AdsResult before;
    AdShowResult answer;
    AdsResult after;
  };
  // Failed, Skipped and Finished replace the record whatever it was. Other keeps it, and so does a
  // value cast from 42, so an unexpected answer cannot erase an earlier outcome.
  const Case cases[] = {
      {AdsResult::Empty, AdShowResult::Failed, AdsResult::Failed},
      {AdsResult::Finished, AdShowResult::Skipped, AdsResult::Skipped},
      {AdsResult::Skipped, AdShowResult::Finished, AdsResult::Finished},
      {AdsResult::Empty, AdShowResult::Other, AdsResult::Empty},
      {AdsResult::Finished, AdShowResult::Other, AdsResult::Finished},
      {AdsResult::Failed, AdShowResult::Other, AdsResult::Failed},
      {AdsResult::Skipped, static_cast<AdShowResult>(42), AdsResult::Skipped},
  };
  EXVideoAds* component = startAds();
  for (const Case& c : cases) {
    // Setting the record directly makes each row independent of the rows before it.
    component->isReward = c.before;
    component->ShowRewardedAd();
    ASSERT_TRUE(ads.answer(c.answer));
    EXPECT_EQ(component->isReward, c.after)
        << "before " << static_cast<int>(c.before) << ", answer " << static_cast<int>(c.answer);
  }
}

TEST_F(EXVideoAdsTest, AServiceThatAnswersInsideShowStillGivesThePreviousOutcome) {
  EXVideoAds* component = startAds();
  ads.answerAtOnce = AdShowResult::Failed;
  // The answer arrives before show() returns, so the old record must be read before the call:
  // Empty is returned although isReward is already Failed.
  EXPECT_EQ(component->ShowRewardedAd(), AdsResult::Empty);
  EXPECT_EQ(component->isReward, AdsResult::Failed);
}

TEST_F(EXVideoAdsTest, AnAnswerAfterTheComponentIsGoneIsDropped) {
  EXVideoAds* component = startAds();
  component->ShowRewardedAd();
  world.destroy(&component->gameObject());
  frame();
  EXPECT_EQ(EXVideoAds::Instance.get(), nullptr);
  // The fake still holds the callback, so answer() returns true; the result itself has nowhere to
  // go.
  EXPECT_TRUE(ads.answer(AdShowResult::Finished));  // must not touch the freed component
}

TEST_F(EXVideoAdsTest, WithNoAdServiceInstalledNothingIsShownOrRecorded) {
  engine::Services::setAdService(nullptr);
  EXVideoAds* component = startAds();
  // Without a service there is nothing to answer, so the record stays Empty for the second call as
  // well.
  EXPECT_EQ(component->ShowRewardedAd(), AdsResult::Empty);
  EXPECT_EQ(component->ShowRewardedAd(), AdsResult::Empty);
  EXPECT_EQ(ads.shown, 0);
}

TEST(KeyListTest, EveryIdentifierHasItsServicesForm) {
  const auto all = [](const char* text, int (*ok)(int)) {
    // Stops at the first character that fails. An empty text would pass, which is why the length
    // is checked separately. The cast keeps the argument in the range that the character functions
    // accept.
    for (const char* c = text; *c; ++c)
      if (!ok(static_cast<unsigned char>(*c))) return false;
    return true;
  };
  // These lambdas capture nothing, so they convert to the plain function pointer that the table
  // stores.
  const auto alnum = [](int c) { return std::isalnum(c); };
  const auto digit = [](int c) { return std::isdigit(c); };
  const auto upperOrDigit = [](int c) { return (std::isupper(c) || std::isdigit(c)) ? 1 : 0; };
  const auto lowerHex = [](int c) { return (std::isdigit(c) || (c >= 'a' && c <= 'f')) ? 1 : 0; };
  struct Form {
    const char* name;
    const char* value;
    std::size_t length;
    int (*ok)(int);
  };
  const Form forms[] = {
      {"ParseId_US", KeyList::ParseId_US, 40, alnum},
      {"ParseId_CN", KeyList::ParseId_CN, 40, alnum},
      {"ParseClient_US", KeyList::ParseClient_US, 40, alnum},
      {"ParseClient_CN", KeyList::ParseClient_CN, 40, alnum},
      {"Flurry_Android_US", KeyList::Flurry_Android_US, 20, upperOrDigit},
      {"Flurry_Android_CN", KeyList::Flurry_Android_CN, 20, upperOrDigit},
      {"Flurry_iOS_US", KeyList::Flurry_iOS_US, 20, upperOrDigit},
      {"Flurry_iOS_CN", KeyList::Flurry_iOS_CN, 20, upperOrDigit},
      {"ADmob_Android_US", KeyList::ADmob_Android_US, 15, lowerHex},
      {"ADmob_Android_CN", KeyList::ADmob_Android_CN, 15, lowerHex},
      {"ADmob_iOS_US", KeyList::ADmob_iOS_US, 15, lowerHex},
      {"ADmob_iOS_CN", KeyList::ADmob_iOS_CN, 15, lowerHex},
      {"VideoAds_iOS", KeyList::VideoAds_iOS, 7, digit},
      {"VideoAds_Android", KeyList::VideoAds_Android, 7, digit},
  };
  for (const Form& form : forms) {
    // The length and the characters are checked separately, and the name in the message tells
    // which row failed.
    EXPECT_EQ(std::string(form.value).size(), form.length) << form.name;
    EXPECT_TRUE(all(form.value, form.ok)) << form.name << " = " << form.value;
  }
}
