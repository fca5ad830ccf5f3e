#include "app/App.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "app/FramePacing.h"
#include "app/SceneView.h"
#include "engine/Clock.h"
#include "engine/EnumName.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/DefineManager/Ratio.h"
#include "frame/Localization/LocalizationManager.h"
#include "frame/Loading/SceneRegistry.h"
#include "frame/ScreenAdaptation/FrameRateCap.h"
#include "frame/TextManager.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/desktop/DesktopAds.h"
#include "platform/desktop/DesktopShare.h"
#include "platform/desktop/RendererScreenCapture.h"
#include "platform/desktop/StopSignals.h"
#include "platform/desktop/StoreLock.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlMailComposer.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlPngWriter.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlRendererProbe.h"
#include "platform/sdl/SdlTextRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sqlite/SqliteKeyValueStore.h"
#include "roads/BaccaratMarkingCard.h"
#include "frame/DefineManager/RoadColors.h"
#include "scenes/PopupTemplates.h"
#include "scenes/SceneList.h"
#include "scenes/ScoreboardScene.h"
#include "history/PopupScoreBoard.h"
#include "scoreboard/DriveMarkingCard.h"
#include "services/CommonConnect.h"
#include "services/UrlList.h"
#include "ui/UIEventCamera.h"

namespace app {

namespace {

// Headless runs open no browser; the page is named in the log instead.
class HeadlessUrlOpener final : public engine::UrlOpener {
 public:
  bool openUrl(const std::string& url) override {
    engine::Log::info("headless run, not opened in a browser: " + url);
    return true;
  }
};

// The installed services, uninstalled again when the run ends.
struct Backends {
  std::unique_ptr<platform::SdlDataFolder> folder;
  // Declared before the store: it is let go of only once the store is closed.
  std::unique_ptr<platform::StoreLock> lock;
  std::unique_ptr<engine::KeyValueStore> store;
  platform::SdlUrlOpener opener;
  platform::SdlAppControl control;
  platform::SdlDeviceInfo device;
  platform::SdlMailComposer mail;
  std::unique_ptr<platform::SdlAudioDevice> audio;
  platform::CurlHttpClient http;
  platform::SdlPngWriter png;
  // A headless run opens no browser: it says which page it would open.
  HeadlessUrlOpener headlessOpener;
  std::unique_ptr<platform::DesktopShareService> share;
  // Draws the labels, and measures them for the layouts that fit their text.
  platform::SdlTextRenderer text;
  bool storeFailed = false;
  // Another copy of the app has the store open: this run writes nothing.
  bool alreadyOpen = false;
  // The alert that says so; once it is closed, a window closes too.
  engine::Ref<engine::GameObject> alreadyOpenAlert;
  // The store on disk when it opened; read-only ones keep changes in memory.
  platform::SqliteKeyValueStore* sqlite = nullptr;

  ~Backends() {
    engine::Services::setTextRenderer(nullptr);
    engine::Services::setShareService(nullptr);
    engine::Services::setImageCodec(nullptr);
    // Requests still held end as shut down; nothing calls into the client after.
    engine::Services::setHttpClient(nullptr);
    engine::Services::setKeyValueStore(nullptr);
    engine::Services::setDataFolder(nullptr);
    engine::Services::setUrlOpener(nullptr);
    engine::Services::setAppControl(nullptr);
    engine::Services::setDeviceInfo(nullptr);
    engine::Services::setMailComposer(nullptr);
    engine::Services::setAudioDevice(nullptr);
  }
};

// Without an audio output (no sound card, CI) the app runs on in silence. A
// headless run (tests, screenshots) has no listener: it opens only a driver
// that SDL_AUDIODRIVER names (dummy, disk), as probing the sound cards fills
// the log with the sound library's complaints.
void openAudio(Backends& b, const Options& options) {
  if (options.headless && !std::getenv("SDL_AUDIODRIVER")) return;
  std::string error;
  b.audio = platform::SdlAudioDevice::open(&error);
  if (b.audio)
    engine::Services::setAudioDevice(b.audio.get());
  else
    engine::Log::warning("no sound in this run: " + error);
}

// Whether this copy may open the store: not while another copy has it open.
// A lock that cannot be had at all (a folder that may not be written) does
// not keep the app from its store, which then opens read-only anyway.
bool lockStore(Backends& b, const std::string& path) {
  platform::StoreLock::Outcome outcome;
  std::string error;
  b.lock = platform::StoreLock::take(path, &outcome, &error);
  if (outcome == platform::StoreLock::Outcome::kHeldElsewhere) {
    engine::Log::error("the scoreboard is already open on " + path +
                       " in another process; this run writes nothing to it");
    b.alreadyOpen = true;
    return false;
  }
  if (outcome == platform::StoreLock::Outcome::kUnavailable) engine::Log::warning(error);
  return true;
}

// A store that cannot be opened is left exactly as it is; the app then runs
// on a memory store, so nothing the user does now is kept, and says so.
void openStore(Backends& b, const Options& options) {
  b.folder = std::make_unique<platform::SdlDataFolder>(options.dataDir);
  std::string error;
  if (b.folder->ok()) {
    const std::string path =
        (std::filesystem::path(b.folder->persistentDataPath()) / kStoreFile).string();
    if (!lockStore(b, path)) {
      b.store = std::make_unique<engine::MemoryKeyValueStore>();
    } else if (auto sqlite = platform::SqliteKeyValueStore::open(
            path, &error, platform::SqliteKeyValueStore::IfReadOnly::kKeepChangesInMemory)) {
      // A frame never waits for the disk; failures reach the screen each frame.
      sqlite->commitAllInBackground();
      if (sqlite->readOnly())
        engine::Log::warning("the store file " + path +
                             " is read-only: its values are used, but changes made in this run "
                             "will not be kept");
      b.sqlite = sqlite.get();
      b.store = std::move(sqlite);
    }
  } else {
    error = b.folder->error();
  }
  if (!b.store) {
    engine::Log::error(error);
    engine::Log::error("nothing will be saved in this run; the store file was left untouched");
    b.store = std::make_unique<engine::MemoryKeyValueStore>();
    b.storeFailed = true;
  }
  engine::Services::setDataFolder(b.folder.get());
  engine::Services::setKeyValueStore(b.store.get());
}

// A run whose changes did not all reach the file ends as one whose store
// did not open: exit status 3. Waits for the writes still pending.
bool storeFailedThisRun(const Backends& b) {
  if (b.storeFailed) return true;
  if (!b.sqlite) return false;
  b.sqlite->flush();
  if (!b.sqlite->someWriteFailed()) return false;
  engine::Log::error(b.sqlite->damaged()
                         ? "the store file is damaged: changes of this run were not saved"
                         : "some changes of this run could not be saved in the store file");
  return true;
}

// The pace of hands entered at start in a window: a quick dealer's, each
// hand's big mark giving way to the next one's, so that a shoe given on the
// command line is on the papers within seconds.
constexpr float kSecondsPerHand = 0.3f;
// A screenshot waits for the animations, but not for ever.
constexpr long kMaxSettleFrames = 60 * 60;
constexpr long kMinScreenshotFrames = 3;

engine::ScreenInfo screenOfSize(int width, int height) {
  engine::ScreenInfo screen;
  screen.width = width;
  screen.height = height;
  screen.safeX = screen.safeY = 0;
  screen.safeWidth = width;
  screen.safeHeight = height;
  return screen;
}

std::size_t runningTweens(engine::World& world, engine::GameObject& object) {
  std::size_t n = world.tweens().running(object);
  for (engine::Transform* child : object.transform().children())
    n += runningTweens(world, child->gameObject());
  return n;
}

bool animating(engine::World& world) {
  for (engine::GameObject* root : world.rootObjects())
    if (runningTweens(world, *root) > 0) return true;
  return false;
}

// The hands given on the command line, entered as taps would enter them:
// through the controller's toggle and result operations, so they are the
// current shoe. In a window they come one by one, as a dealer would deal.
// The screen has no control for a winning number, so none is entered.
class StartingHands {
 public:
  StartingHands(std::vector<Hand> hands, bool paced) : _hands(std::move(hands)), _paced(paced) {}

  // After the first frame, once the screen has started.
  void begin(engine::World& world) {
    _screen = world.findObjectOfType<scoreboard::DriveMarkingCard>();
    if (!_screen && !_hands.empty()) engine::Log::error("the scene has no scoreboard to enter hands on");
    _started = world.time().time;
    if (!_paced) update(world);
  }

  // The scene was built again: the hands still to come go to the new screen.
  void reattach(engine::World& world) {
    _screen = world.findObjectOfType<scoreboard::DriveMarkingCard>();
  }

  // Hands still to come.
  bool pending() const { return _screen && _next < _hands.size(); }

  // Enters the hands that are due by now.
  void update(engine::World& world) {
    if (!_screen) return;
    while (_next < _hands.size() &&
           (!_paced || world.time().time >= _started + _next * kSecondsPerHand))
      enter(_hands[_next++]);
  }

 private:
  void enter(const Hand& hand) {
    scoreboard::DriveMarkingCard& s = *_screen;
    if (roads::hasBankerPair(hand.pair)) s.addBPair();
    if (roads::hasPlayerPair(hand.pair)) s.addPPair();
    if (hand.natural) s.addNatural();
    if (hand.win) s.addWin();
    if (hand.type == roads::MarkType::Banker) s.addBanker();
    if (hand.type == roads::MarkType::Player) s.addPlayer();
    if (hand.type == roads::MarkType::Tie) s.addTie();
  }

  std::vector<Hand> _hands;
  bool _paced;
  engine::Ref<scoreboard::DriveMarkingCard> _screen;
  std::size_t _next = 0;
  double _started = 0;
};

// A request to the version server in flight: its answer may open an alert.
// A scripted frame takes no real time, so each frame spent waiting sleeps a
// little, and the settle's frame cap outlasts the request's deadline.
constexpr std::chrono::milliseconds kServerWaitPerFrame{5};
static_assert(kMaxSettleFrames * kServerWaitPerFrame.count() / 1000.0 >
              services::CommonConnect::kRequestDeadline);
static_assert(PlayRunner::kMaxSettleFrames * kServerWaitPerFrame.count() / 1000.0 >
              services::CommonConnect::kRequestDeadline);

bool waitingForServer(engine::World& world) {
  const auto* server = world.findObjectOfType<services::CommonConnect>();
  if (!server || !server->isWaitingForServer()) return false;
  std::this_thread::sleep_for(kServerWaitPerFrame);
  return true;
}

// What a settle step, and the screenshot, wait for: animations, hands in
// flight, a shoe being drawn back, a question about to open, an answer from
// the version server, store writes.
// The banner's endless rotation does not count.
// Store writes are waited for outright, first: a scripted frame takes no real
// time, and a commit (a new shoe's save, which the screen waits for) takes
// many frames' worth of it on a loaded machine.
bool screenBusy(engine::World& world) {
  engine::Services::keyValueStore().flush();
  if (animating(world)) return true;
  const auto* screen = world.findObjectOfType<scoreboard::DriveMarkingCard>();
  if (screen && screen->busy()) return true;
  const auto* viewer = world.findObjectOfType<history::PopupScoreBoard>();
  if (viewer && viewer->busy()) return true;
  return waitingForServer(world);
}

// The scripted play of --play, fed into each frame's input.
struct Play {
  std::optional<PlayRunner> runner;

  explicit Play(const Options& options, engine::World& world) {
    if (options.play) runner.emplace(*options.play, [&world] { return screenBusy(world); });
  }
  bool running() const { return runner && !runner->done(); }
  void beforeFrame(engine::World& world, engine::Input& input, int width, int height) {
    if (running())
      runner->beforeFrame(world, input, DefineManager::Ratio::ResizeScale(), width, height);
  }
  // Exit status 4 (and the step named) when a step could not be done.
  bool failed() const {
    if (!runner || !runner->failure()) return false;
    engine::Log::error("--play " + runner->failure()->message());
    return true;
  }
};

// The installed text renderer, the one layouts measure their text with; none
// (and a warning) when it has no font.
engine::TextRenderer* labelsOrNone() {
  engine::TextRenderer* labels = &engine::Services::textRenderer();
  if (labels->available()) return labels;
  engine::Log::warning("no font for the labels: " + labels->error());
  return nullptr;
}

// Tells the user, once the scene is up, that nothing will be saved this run.
void alertStoreFailure(Backends& b) {
  if (b.alreadyOpen) {
    b.alreadyOpenAlert = frame::PopupObjectManager::instance()->createAlertPopup(
        frame::ALERT_TYPE::AT_ONLY_OK, frame::TextManager::Instance()->_strAppTitle,
        frame::LocalizationManager::instance()->localizedString("STR_STORE_ALREADY_OPEN"),
        nullptr, "clickButton", "clickCancel", false, "", "", true, false);
    return;
  }
  const bool readOnly = b.sqlite && b.sqlite->readOnly();
  if (!b.storeFailed && !readOnly) return;
  frame::PopupObjectManager::instance()->createAlertPopup(
      frame::ALERT_TYPE::AT_ONLY_OK, frame::TextManager::Instance()->_strAppTitle,
      frame::LocalizationManager::instance()->localizedString(readOnly ? "STR_STORE_READ_ONLY"
                                                                       : "STR_STORE_UNAVAILABLE"),
      nullptr, "clickButton", "clickCancel", false, "", "", true, false);
}

// The popup asked for with --popup, opened over the scene as the app would;
// false (and said why) when there is no such kind or no such popup yet.
bool openStartPopup(engine::World& world, const Options& options) {
  if (options.popup.empty()) return true;
  const auto kind = engine::enumFromName<frame::POPUP_LIST>(options.popup);
  if (!kind || *kind == frame::POPUP_LIST::MAX) {
    engine::Log::error("--popup: no popup kind named \"" + options.popup +
                       "\" (try PL_ALERT, PL_ALERTADS or PL_SETTING)");
    return false;
  }
  // The scoreboard's menus open the settings on their scoreboard page.
  if (*kind == frame::POPUP_LIST::PL_SETTING)
    frame::PopupObjectManager::instance()->setSettingPopupStatus(
        frame::SETTING_STATUS::SS_SCOREBOARD);
  if (!scenes::openPopupForPreview(world, *kind)) {
    engine::Log::error("--popup: the " + options.popup + " popup is not built yet");
    return false;
  }
  return true;
}

// The scene --scene names, from the scene registry (the command line has
// checked the name); `again` within a run, for a new window size.
const frame::SceneRegistry::Builder& sceneOf(const Options& options, bool again = false) {
  const std::string name = options.scene.empty() ? scenes::kScoreboardStart : options.scene;
  return *frame::SceneRegistry::findStart(name, again);
}

// A window being resized reports one size after another while the edge is
// dragged; the scene is laid out again once the size has held for a moment,
// not at every step of the drag.
class WindowSizeWatch {
 public:
  WindowSizeWatch(int width, int height) : _laidOut(width, height) {}

  // True once (width, height), different from the size laid out, has held
  // for kHoldSeconds; it is then the size laid out. A minimised window's
  // empty size is never laid out.
  bool settled(int width, int height) {
    const glm::ivec2 size(width, height);
    const auto now = std::chrono::steady_clock::now();
    if (size == _laidOut || width <= 0 || height <= 0) {
      _pending = _laidOut;
      return false;
    }
    if (_pending != size) {
      _pending = size;
      _since = now;
      return false;
    }
    if (std::chrono::duration<float>(now - _since).count() < kHoldSeconds) return false;
    _laidOut = size;
    return true;
  }

 private:
  static constexpr float kHoldSeconds = 0.2f;
  glm::ivec2 _laidOut;
  glm::ivec2 _pending = _laidOut;  // the size last seen, since _since
  std::chrono::steady_clock::time_point _since;
};

int writeScreenshot(engine::World& world, engine::TestClock& clock, const Options& options,
                    int width, int height) {
  std::string error;
  auto view = SceneView::headless(width, height, labelsOrNone(), &error);
  if (!view) {
    engine::Log::error("cannot draw the screenshot: " + error);
    return 1;
  }
  world.step(clock.nextFrameDelta(), [&] { view->draw(world); });
  platform::SdlPngWriter png;
  if (!png.writePng(view->capture(), options.screenshot, &error)) {
    engine::Log::error("the screenshot was not written: " + error);
    return 1;
  }
  return 0;
}

// Everything the first frame sets up once the scene has started.
bool afterFirstFrame(engine::World& world, Backends& b, const Options& options,
                     StartingHands& hands) {
  if (!b.alreadyOpen) hands.begin(world);
  alertStoreFailure(b);
  return openStartPopup(world, options);
}

// Headless runs draw nothing each frame: the screen is drawn when it is read,
// at the end of the frame just run.
class HeadlessCapture final : public engine::ScreenCapture {
 public:
  HeadlessCapture(engine::World& world, int width, int height)
      : _world(world), _width(width), _height(height) {}

  std::optional<engine::Image> captureScreen() override {
    if (!_view) {
      std::string error;
      _view = SceneView::headless(_width, _height, labelsOrNone(), &error);
      if (!_view) {
        engine::Log::error("cannot draw the screen to read it: " + error);
        return std::nullopt;
      }
    }
    _view->draw(_world);
    engine::Image image = _view->capture();
    if (image.empty()) return std::nullopt;
    return image;
  }

 private:
  engine::World& _world;
  int _width, _height;
  std::unique_ptr<SceneView> _view;
};

int runHeadless(engine::World& world, Backends& b, const Options& options) {
  const int width = options.width.value_or(960);
  const int height = options.height.value_or(640);
  // The screen factors are taken when the scene is built.
  b.device.setScreen(screenOfSize(width, height));
  HeadlessCapture capture(world, width, height);
  engine::Services::setScreenCapture(&capture);
  struct Uninstall {
    ~Uninstall() { engine::Services::setScreenCapture(nullptr); }
  } uninstall;
  world.loadScene(sceneOf(options));
  engine::TestClock clock;
  engine::Input input;
  ui::UIEventCamera events;
  StartingHands hands(options.hands, /*paced*/ false);
  Play play(options, world);
  const bool shoot = !options.screenshot.empty();
  const long frames = options.frames.value_or(shoot || options.play ? 0 : 1);
  auto quitting = [] {
    return engine::Services::appControl().quitRequested() || platform::stopSignal() != 0;
  };
  // The script starts once the scene has started and the first frame set up.
  bool scripted = false;
  auto step = [&] {
    input.beginFrame();
    engine::Services::http().poll();
    if (scripted) play.beforeFrame(world, input, width, height);
    events.process(world, input, DefineManager::Ratio::ResizeScale(), width, height);
    world.step(clock.nextFrameDelta());
  };

  step();
  if (!afterFirstFrame(world, b, options, hands)) return 2;
  // A copy that may not use the store only shows why (on a screenshot too).
  scripted = !b.alreadyOpen;
  // The script first, then the frames asked for.
  while (scripted && play.running() && !quitting()) step();
  if (play.failed()) return 4;
  for (long i = 1; i < frames && !quitting(); ++i) step();
  if (!shoot || quitting()) return 0;
  // The screenshot frame comes after every animation, at least a few frames
  // in, unless it is asked for mid-flight.
  for (long settle = 0;
       !options.screenshotNow && (screenBusy(world) || settle < kMinScreenshotFrames) && !quitting();
       ++settle) {
    if (settle == kMaxSettleFrames) {
      engine::Log::warning("animations still running; taking the screenshot anyway");
      break;
    }
    step();
  }
  return writeScreenshot(world, clock, options, width, height);
}

int runWindow(engine::World& world, Backends& b, const Options& options,
              platform::SdlRendererProbe* probe) {
  std::string error;
  auto window = platform::SdlWindow::open("Baccarat Scoreboard", options.width.value_or(960),
                                          options.height.value_or(640), &error, probe);
  if (!window) {
    engine::Log::error(error + " (use --headless to run without a display)");
    return 1;
  }
  // The screen factors are taken when the scene is built, so the window comes first.
  b.device.setScreen(window->screen());
  auto renderer = platform::SdlRenderer::forWindow(*window, &error);
  if (!renderer) {
    engine::Log::error("cannot draw in the window: " + error);
    return 1;
  }
  {
    // The drawer's textures go before the renderer, the renderer before the window.
    std::optional<SceneView> view;
    view.emplace(*renderer, labelsOrNone());
    platform::RendererScreenCapture capture(*renderer);
    engine::Services::setScreenCapture(&capture);
    struct Uninstall {
      ~Uninstall() { engine::Services::setScreenCapture(nullptr); }
    } uninstall;
    world.loadScene(sceneOf(options));
    StartingHands hands(options.hands, /*paced*/ true);
    Play play(options, world);
    engine::RealClock clock(static_cast<float>(FramePacing::kIdleWakeSeconds));
    FramePacing pacing;
    bool first = true;
    engine::Input input;
    ui::UIEventCamera events;
    auto running = [&] {
      input.beginFrame();
      return window->pumpEvents(input) && !engine::Services::appControl().quitRequested() &&
             platform::stopSignal() == 0;
    };
    frame::FrameRateCap cap;  // the target frame rate, as a cap
    WindowSizeWatch size(renderer->width(), renderer->height());
    while (running()) {
      b.device.setScreen(window->screen());
      // A new window size is laid out as a start at that size would lay it
      // out, the atlas drawn at the new scale.
      if (!first && size.settled(renderer->width(), renderer->height())) {
        view.reset();
        scenes::relayoutScene(world, sceneOf(options, /*again*/ true));
        view.emplace(*renderer, labelsOrNone());
        hands.reattach(world);
      }
      engine::Services::http().poll();
      if (!first && !b.alreadyOpen)
        play.beforeFrame(world, input, renderer->width(), renderer->height());
      // Taps land before the frame's hooks run, on the scene as last drawn.
      events.process(world, input, view->scale(), renderer->width(), renderer->height());
      const float delta = clock.nextFrameDelta();
      const bool appBusy = first || play.running() || hands.pending();
      if (pacing.drawFrame(world, window->sawEvents(), delta, appBusy))
        world.step(delta, [&] { view->draw(world); });
      else
        world.step(delta);
      cap.endFrame();
      if (first && !afterFirstFrame(world, b, options, hands)) return 2;
      first = false;
      // A copy that may not use the store closes once the user has read why.
      if (b.alreadyOpen) {
        if (!b.alreadyOpenAlert) break;
        window->waitForEvent(pacing.idleSeconds(world, false));
        continue;
      }
      hands.update(world);
      if (play.failed()) return 4;
      window->waitForEvent(pacing.idleSeconds(world, play.running() || hands.pending()));
    }
  }
  renderer.reset();
  return 0;
}

}  // namespace

int run(const Options& options) {
  // First, while this is the only thread: the child that finds out which
  // renderer a window would get runs while the store and window open.
  std::unique_ptr<platform::SdlRendererProbe> probe;
  if (!options.headless) probe = platform::SdlRendererProbe::start();
  // Before the version client is made.
  if (options.server)
    services::UrlList::setCommonURL(*options.server);
  else if (const char* server = std::getenv(services::UrlList::CommonURLEnvironment))
    services::UrlList::setCommonURL(server);
  // Before anything starts that a stop should find finished.
  platform::installStopSignals();
  Backends b;
  if (!options.lang.empty()) b.device.forceLanguage(options.lang);
  engine::Services::setUrlOpener(&b.opener);
  engine::Services::setAppControl(&b.control);
  engine::Services::setDeviceInfo(&b.device);
  engine::Services::setMailComposer(&b.mail);
  engine::Services::setHttpClient(&b.http);
  engine::Services::setImageCodec(&b.png);
  b.share = std::make_unique<platform::DesktopShareService>(
      options.headless ? static_cast<engine::UrlOpener&>(b.headlessOpener) : b.opener);
  engine::Services::setShareService(b.share.get());
  b.text.setLanguage(b.device.preferredLanguage());
  engine::Services::setTextRenderer(&b.text);
  if (options.headless) engine::Services::setUrlOpener(&b.headlessOpener);
  platform::installDesktopAds();
  scenes::registerScenes();
  openStore(b, options);
  openAudio(b, options);

  int status;
  {
    engine::World world;
    status = options.headless ? runHeadless(world, b, options)
                              : runWindow(world, b, options, probe.get());
    world.quit();
  }
  // What the last frames and the scene's end wrote reaches the disk first.
  engine::Services::keyValueStore().flush();
  if (const int signal = platform::stopSignal(); signal != 0 && status == 0)
    status = platform::exitStatusForSignal(signal);
  if (status == 0 && storeFailedThisRun(b)) status = 3;
  if (status == 0 && b.alreadyOpen) status = kExitAlreadyOpen;
  return status;
}

}  // namespace app
