#include "services/EXVideoAds.h"

#include "engine/Services.h"
#include "services/KeyList.h"

namespace services {

void EXVideoAds::onStarted() {
  Instance = this;
  // The Android game id serves every platform.
  engine::Services::adService().init(KeyList::VideoAds_Android);
}

AdsResult EXVideoAds::ShowRewardedAd() {
  // Read before asking: a service may answer before show returns.
  const AdsResult previous = isReward;
  // A video can outlive the scene; its answer then has no one to record it.
  engine::Ref<EXVideoAds> self = this;
  engine::Services::adService().show([self](engine::AdShowResult result) {
    if (EXVideoAds* ads = self.get()) ads->HandleShowResult(result);
  });
  return previous;
}

void EXVideoAds::HandleShowResult(engine::AdShowResult result) {
  switch (result) {
    case engine::AdShowResult::Failed:
      isReward = AdsResult::Failed;
      break;
    case engine::AdShowResult::Skipped:
      isReward = AdsResult::Skipped;
      break;
    case engine::AdShowResult::Finished:
      isReward = AdsResult::Finished;
      break;
    default:
      break;
  }
}

}  // namespace services
