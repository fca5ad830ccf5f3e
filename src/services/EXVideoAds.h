#pragma once

#include "engine/AdService.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace services {

// The outcome recorded for the last rewarded video.
enum class AdsResult { Empty = 0, Finished = 1, Skipped = 2, Failed = 3 };

// The rewarded-video component, placed once in the scoreboard scene. The
// screen shows a video whenever the paper is cleared or a new scoreboard
// begins; no reward depends on the outcome, which is only recorded.
class EXVideoAds : public engine::ComponentOf<EXVideoAds> {
 public:
  // The started component; null before it starts and once it is gone.
  static inline engine::Ref<EXVideoAds> Instance;

  // Asks the ad service for a video and returns at once with the outcome of
  // the previous one (Empty before the first).
  AdsResult ShowRewardedAd();
  // Records Failed, Skipped or Finished; any other outcome leaves the record.
  void HandleShowResult(engine::AdShowResult result);

  AdsResult isReward = AdsResult::Empty;

 protected:
  void onStarted() override;
};

}  // namespace services
