// The app in the browser: main() wires in the page's backends (platform/web)
// and hands the frames to the browser, which calls one per animation frame.
// The same scene, the same roads, the same store contract as the desktop;
// only the services below the engine's interfaces differ.

#ifdef __EMSCRIPTEN__

#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/FramePacing.h"
#include "app/SceneView.h"
#include "app/WebInterface.h"
#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/Localization/LocalizationManager.h"
#include "frame/Loading/SceneRegistry.h"
#include "frame/Popup/PopupObjectManager.h"
#include "frame/TextManager.h"
#include "history/PopupScoreBoard.h"
#include "platform/desktop/DesktopAds.h"
#include "platform/desktop/RendererScreenCapture.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebHttpClient.h"
#include "platform/web/WebKeyValueStore.h"
#include "platform/web/WebPlatform.h"
#include "platform/web/WebShare.h"
#include "platform/web/WebTextRenderer.h"
#include "scenes/SceneList.h"
#include "scenes/ScoreboardScene.h"
#include "scoreboard/DriveMarkingCard.h"
#include "services/CommonConnect.h"
#include "services/UrlList.h"
#include "ui/UIEventCamera.h"

namespace app {

namespace {

// The page's address parameters, as page.js passes them: --lang TAG and
// --server URL. Anything else is named in the log and left alone.
struct WebOptions {
  std::string lang;
  std::optional<std::string> server;
};

WebOptions parseArguments(int argc, char** argv) {
  WebOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    const bool hasValue = i + 1 < argc;
    if (flag == "--lang" && hasValue) {
      options.lang = argv[++i];
    } else if (flag == "--server" && hasValue) {
      std::string url = argv[++i];
      if (url.empty() || engine::isWebUrl(url))
        options.server = std::move(url);
      else
        engine::Log::error("--server: not an http or https address; the version check stays off");
    } else {
      engine::Log::warning("the page passed an argument the app does not take: " + flag);
    }
  }
  return options;
}

// The installed services, uninstalled again when the page's app ends.
struct Backends {
  platform::WebDataFolder folder;
  std::unique_ptr<engine::KeyValueStore> store;
  platform::WebUrlOpener opener;
  platform::WebAppControl control;
  platform::WebDeviceInfo device;
  platform::WebMailComposer mail;
  std::unique_ptr<platform::WebAudioDevice> audio;
  platform::WebHttpClient http;
  platform::WebPngCodec png;
  platform::WebShareService share;
  platform::WebTextRenderer text;
  bool storeFailed = false;

  ~Backends() {
    engine::Services::setTextRenderer(nullptr);
    engine::Services::setShareService(nullptr);
    engine::Services::setImageCodec(nullptr);
    engine::Services::setHttpClient(nullptr);
    engine::Services::setKeyValueStore(nullptr);
    engine::Services::setDataFolder(nullptr);
    engine::Services::setUrlOpener(nullptr);
    engine::Services::setAppControl(nullptr);
    engine::Services::setDeviceInfo(nullptr);
    engine::Services::setMailComposer(nullptr);
    engine::Services::setAudioDevice(nullptr);
  }

  void install(const WebOptions& options) {
    if (!options.lang.empty()) device.forceLanguage(options.lang);
    engine::Services::setUrlOpener(&opener);
    engine::Services::setAppControl(&control);
    engine::Services::setDeviceInfo(&device);
    engine::Services::setMailComposer(&mail);
    engine::Services::setHttpClient(&http);
    engine::Services::setImageCodec(&png);
    engine::Services::setShareService(&share);
    text.setLanguage(device.preferredLanguage());
    engine::Services::setTextRenderer(&text);
    engine::Services::setDataFolder(&folder);
    platform::installDesktopAds();
    std::string error;
    store = platform::WebKeyValueStore::open(&error);
    if (!store) {
      // As on the desktop: the app runs on a memory store and says so.
      engine::Log::error(error);
      engine::Log::error("nothing will be saved in this run");
      store = std::make_unique<engine::MemoryKeyValueStore>();
      storeFailed = true;
    }
    engine::Services::setKeyValueStore(store.get());
    audio = platform::WebAudioDevice::open(&error);
    if (audio)
      engine::Services::setAudioDevice(audio.get());
    else
      engine::Log::warning("no sound on this page: " + error);
  }
};

std::size_t runningTweens(engine::World& world, engine::GameObject& object) {
  std::size_t n = world.tweens().running(object);
  for (engine::Transform* child : object.transform().children())
    n += runningTweens(world, child->gameObject());
  return n;
}

// What a settle step of the page's script waits for: store transactions,
// animations, hands in flight, a shoe being drawn back, the version server.
// Nothing here may wait: the browser's thread only ever returns.
bool screenBusy(engine::World& world) {
  if (engine::Services::keyValueStore().pendingWrites() > 0) return true;
  for (engine::GameObject* root : world.rootObjects())
    if (runningTweens(world, *root) > 0) return true;
  const auto* screen = world.findObjectOfType<scoreboard::DriveMarkingCard>();
  if (screen && screen->busy()) return true;
  const auto* viewer = world.findObjectOfType<history::PopupScoreBoard>();
  if (viewer && viewer->busy()) return true;
  const auto* server = world.findObjectOfType<services::CommonConnect>();
  return server && server->isWaitingForServer();
}

// The browser's frames: one per animation frame, each run in full, drawn
// only when something may have changed. A new canvas size (a rotation, a
// resize) that has held for a moment is laid out as a start at that size.
class WebFrames {
 public:
  WebFrames(Backends& backends, std::unique_ptr<platform::SdlWindow> window,
            std::unique_ptr<platform::SdlRenderer> renderer)
      : _b(backends),
        _window(std::move(window)),
        _renderer(std::move(renderer)),
        _clock(static_cast<float>(FramePacing::kIdleWakeSeconds)) {
    _b.device.setScreen(_window->screen());
    _view.emplace(*_renderer, labels());
    _capture = std::make_unique<platform::RendererScreenCapture>(*_renderer);
    engine::Services::setScreenCapture(_capture.get());
    _world.loadScene(*frame::SceneRegistry::findStart(scenes::kScoreboardStart));
    _laidOut = {_renderer->width(), _renderer->height()};
    _web.emplace(_world, [this] { return screenBusy(_world); }, [this] { _wake = true; });
  }

  ~WebFrames() {
    _web.reset();
    _world.quit();
    engine::Services::setScreenCapture(nullptr);
  }

  void frame() {
    _input.beginFrame();
    _window->pumpEvents(_input);
    adaptToScreen();
    engine::Services::http().poll();
    const int w = _renderer->width(), h = _renderer->height();
    if (!_first) _web->beforeFrame(_input, _view->scale(), w, h);
    _events.process(_world, _input, _view->scale(), w, h);
    const float delta = _clock.nextFrameDelta();
    const bool appBusy = _first || _web->busy() || std::exchange(_wake, false);
    if (_pacing.drawFrame(_world, _window->sawEvents(), delta, appBusy)) {
      _world.step(delta, [&] { _view->draw(_world); });
      _web->frameDrawn();
    } else {
      _world.step(delta);
    }
    if (_first) alertStoreFailure();
    _first = false;
  }

 private:
  engine::TextRenderer* labels() {
    engine::TextRenderer* text = &engine::Services::textRenderer();
    if (text->available()) return text;
    engine::Log::warning("no text on this page: " + text->error());
    return nullptr;
  }

  void adaptToScreen() {
    _b.device.setScreen(_window->screen());
    const std::pair<int, int> size{_renderer->width(), _renderer->height()};
    const double now = emscripten_get_now() / 1000.0;
    if (size == _laidOut || size.first <= 0 || size.second <= 0) {
      _pending = _laidOut;
      return;
    }
    if (size != _pending) {
      _pending = size;
      _since = now;
      return;
    }
    if (now - _since < kHoldSeconds) return;
    _laidOut = size;
    _view.reset();
    scenes::relayoutScene(_world, *frame::SceneRegistry::findStart(scenes::kScoreboardStart, true));
    _view.emplace(*_renderer, labels());
  }

  void alertStoreFailure() {
    if (!_b.storeFailed) return;
    frame::PopupObjectManager::instance()->createAlertPopup(
        frame::ALERT_TYPE::AT_ONLY_OK, frame::TextManager::Instance()->_strAppTitle,
        frame::LocalizationManager::instance()->localizedString("STR_STORE_UNAVAILABLE"), nullptr,
        "clickButton", "clickCancel", false, "", "", true, false);
  }

  static constexpr double kHoldSeconds = 0.2;

  Backends& _b;
  std::unique_ptr<platform::SdlWindow> _window;
  std::unique_ptr<platform::SdlRenderer> _renderer;
  engine::World _world;
  std::optional<SceneView> _view;
  std::unique_ptr<platform::RendererScreenCapture> _capture;
  std::optional<WebInterface> _web;
  engine::RealClock _clock;
  FramePacing _pacing;
  engine::Input _input;
  ui::UIEventCamera _events;
  std::pair<int, int> _laidOut, _pending;
  double _since = 0;
  bool _first = true;
  bool _wake = false;
};

// Kept for the page's whole life: the browser calls back into them.
Backends* g_backends = nullptr;
WebFrames* g_frames = nullptr;

void runFrame() { g_frames->frame(); }

}  // namespace

}  // namespace app

int main(int argc, char** argv) {
  const app::WebOptions options = app::parseArguments(argc, argv);
  if (options.server) services::UrlList::setCommonURL(*options.server);
  app::g_backends = new app::Backends();
  app::g_backends->install(options);
  scenes::registerScenes();
  double cssWidth = 390, cssHeight = 844;
  emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
  std::string error;
  auto window = platform::SdlWindow::open("Baccarat Scoreboard", static_cast<int>(cssWidth),
                                          static_cast<int>(cssHeight), &error);
  if (!window) {
    engine::Log::error("no canvas to draw on: " + error);
    return 1;
  }
  auto renderer = platform::SdlRenderer::forWindow(*window, &error);
  if (!renderer) {
    engine::Log::error("cannot draw on the canvas: " + error);
    return 1;
  }
  app::g_frames = new app::WebFrames(*app::g_backends, std::move(window), std::move(renderer));
  // One frame per animation frame, from now on; main() returns to the browser.
  emscripten_set_main_loop(app::runFrame, 0, 0);
  return 0;
}

#endif  // __EMSCRIPTEN__
