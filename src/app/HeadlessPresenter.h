#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/Presenter.h"
#include "engine/Clock.h"
#include "engine/ScreenCapture.h"

namespace app {

class SceneView;

// A headless run: frames on the test clock, drawn only when the screen is
// read (a capture, the screenshot). The run is the script first, then the
// frames asked for, then, for a screenshot, the frames until the screen has
// settled and the one drawn into the PNG.
class HeadlessPresenter final : public Presenter {
 public:
  struct Plan {
    int width = 960, height = 640;
    long frames = 1;             // including the first; the script's come on top
    std::string screenshot;      // the PNG to write, empty for none
    bool screenshotNow = false;  // shoot without waiting for the screen to settle
  };

  // A screenshot waits for the animations, but not for ever.
  static constexpr long kMaxSettleFrames = 60 * 60;
  static constexpr long kMinScreenshotFrames = 3;

  // Installs the reading of the screen for the run.
  HeadlessPresenter(engine::World& world, Plan plan, Labels labels);
  ~HeadlessPresenter() override;

  bool gatherInput(engine::Input&) override { return true; }
  bool adaptToScreen(engine::World&) override { return false; }
  int width() const override { return _plan.width; }
  int height() const override { return _plan.height; }
  bool realTime() const override { return false; }
  void stepWorld(engine::World& world, bool appBusy) override;
  std::optional<int> afterFrame(engine::World& world, const FrameEnd& end) override;
  double secondsUntilNextFrame(const engine::World&, bool) override { return 0; }
  void wait(double) override {}

 private:
  // Draws the screen when it is read, at the end of the frame just run.
  class Capture final : public engine::ScreenCapture {
   public:
    Capture(engine::World& world, int width, int height, Labels labels);
    ~Capture() override;
    std::optional<engine::Image> captureScreen() override;

   private:
    engine::World& _world;
    int _width, _height;
    Labels _labels;
    std::unique_ptr<SceneView> _view;
  };

  enum class Phase { Script, Frames, Settle };

  int writeScreenshot(engine::World& world);

  Plan _plan;
  Labels _labels;
  Capture _capture;
  engine::TestClock _clock;
  Phase _phase = Phase::Script;
  long _framesRun = 1;  // the first frame's
  long _settleFrames = 0;
};

}  // namespace app
