#include "app/App.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/FrameLoop.h"
#include "app/HeadlessPresenter.h"
#include "app/WindowPresenter.h"
#include "engine/EnumName.h"
#include "engine/Log.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/Localization/LocalizationManager.h"
#include "frame/Loading/SceneRegistry.h"
#include "frame/Localization/TextManager.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/desktop/DesktopAds.h"
#include "platform/desktop/DesktopShare.h"
#include "platform/desktop/StopSignals.h"
#include "platform/desktop/StoreLock.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlMailComposer.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlPngWriter.h"
#include "platform/sdl/SdlRendererProbe.h"
#include "platform/sdl/SdlTextRenderer.h"
#include "platform/sqlite/SqliteKeyValueStore.h"
#include "scenes/PopupTemplates.h"
#include "scenes/SceneList.h"
#include "scenes/ScoreboardScene.h"
#include "services/CommonConnect.h"
#include "services/UrlList.h"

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

  ~Backends() { engine::Services::uninstallAll(); }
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

engine::ScreenInfo screenOfSize(int width, int height) {
  engine::ScreenInfo screen;
  screen.width = width;
  screen.height = height;
  screen.safeX = screen.safeY = 0;
  screen.safeWidth = width;
  screen.safeHeight = height;
  return screen;
}

// A request to the version server in flight: its answer may open an alert.
// A scripted frame takes no real time, so each frame spent waiting sleeps a
// little, and the settle's frame cap outlasts the request's deadline.
static_assert(HeadlessPresenter::kMaxSettleFrames * FrameLoop::kWaitPerBusyCheck.count() / 1000.0 >
              services::CommonConnect::kRequestDeadline);
static_assert(PlayRunner::kMaxSettleFrames * FrameLoop::kWaitPerBusyCheck.count() / 1000.0 >
              services::CommonConnect::kRequestDeadline);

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

// The frames of the run, in the window or headless, with the scene the
// command line names.
int runFrames(engine::World& world, Backends& b, const Options& options,
              platform::SdlRendererProbe* probe) {
  const auto relayout = [&options](engine::World& w) {
    scenes::relayoutScene(w, sceneOf(options, /*again*/ true));
  };
  std::unique_ptr<Presenter> presenter;
  if (options.headless) {
    HeadlessPresenter::Plan plan;
    plan.width = options.width.value_or(960);
    plan.height = options.height.value_or(640);
    plan.screenshot = options.screenshot;
    plan.screenshotNow = options.screenshotNow;
    plan.frames = options.frames.value_or(!options.screenshot.empty() || options.play ? 0 : 1);
    // The screen factors are taken when the scene is built.
    b.device.setScreen(screenOfSize(plan.width, plan.height));
    presenter = std::make_unique<HeadlessPresenter>(world, plan, labelsOrNone);
  } else {
    presenter = WindowPresenter::open(options.width.value_or(960), options.height.value_or(640),
                                      b.device, labelsOrNone, relayout, probe);
    if (!presenter) return 1;
  }
  world.loadScene(sceneOf(options));
  RunPlan run;
  run.hands = options.hands;
  run.play = options.play;
  run.readOnlyCopy = b.alreadyOpen;
  run.started = [&] {
    alertStoreFailure(b);
    return openStartPopup(world, options);
  };
  run.showingWhy = [&b] { return static_cast<bool>(b.alreadyOpenAlert); };
  run.stopRequested = [] { return platform::stopSignal() != 0; };
  FrameLoop loop(world, *presenter, std::move(run));
  return loop.run();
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
    status = runFrames(world, b, options, probe.get());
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
