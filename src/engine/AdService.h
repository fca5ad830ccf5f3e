#pragma once

#include <functional>
#include <string>

namespace engine {

// How a rewarded video ended, as the ad service reports it. Other covers
// whatever else a service may answer (an ad that was never ready, a result
// this version does not know).
enum class AdShowResult { Failed, Skipped, Finished, Other };

// The engine vendor's rewarded-video service.
class AdService {
 public:
  using ShowCallback = std::function<void(AdShowResult)>;

  virtual ~AdService() = default;
  // Starts the service for the app's game id.
  virtual void init(const std::string& gameId) = 0;
  // Shows a rewarded video. `done` is called once, on the main thread, when
  // the video ends; a service with nothing to show may never call it.
  virtual void show(ShowCallback done) = 0;
};

}  // namespace engine
