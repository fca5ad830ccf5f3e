// The app in the browser: main() wires in the page's backends (platform/web)
// and hands the app's one frame loop to the browser, which runs one frame
// per animation frame (WindowPresenter, on the page).
// The same scene, the same roads, the same store contract as the desktop;
// only the services below the engine's interfaces differ.

#ifdef __EMSCRIPTEN__

#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/FrameLoop.h"
#include "app/WebInterface.h"
#include "app/WindowPresenter.h"
#include "engine/Log.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "frame/Localization/LocalizationManager.h"
#include "frame/Loading/SceneRegistry.h"
#include "frame/Popup/PopupObjectManager.h"
#include "frame/Localization/TextManager.h"
#include "platform/desktop/DesktopAds.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebHttpClient.h"
#include "platform/web/WebKeyValueStore.h"
#include "platform/web/WebPlatform.h"
#include "platform/web/WebShare.h"
#include "platform/web/WebTextRenderer.h"
#include "scenes/SceneList.h"
#include "scenes/ScoreboardScene.h"
#include "services/UrlList.h"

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

  ~Backends() { engine::Services::uninstallAll(); }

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

// What a settle step of the page's script waits for: the store's
// transactions (flush() cannot wait in a browser), then what the desktop's
// settle waits for.
bool screenBusy(engine::World& world) {
  return engine::Services::keyValueStore().pendingWrites() > 0 || FrameLoop::screenBusy(world);
}

void alertStoreFailure(const Backends& b) {
  if (!b.storeFailed) return;
  frame::PopupObjectManager::instance()->createAlertPopup(
      frame::ALERT_TYPE::AT_ONLY_OK, frame::TextManager::Instance()->_strAppTitle,
      frame::LocalizationManager::instance()->localizedString("STR_STORE_UNAVAILABLE"), nullptr,
      "clickButton", "clickCancel", false, "", "", true, false);
}

engine::TextRenderer* labelsOrNone() {
  engine::TextRenderer* text = &engine::Services::textRenderer();
  if (text->available()) return text;
  engine::Log::warning("no text on this page: " + text->error());
  return nullptr;
}

// Everything the browser calls back into, kept for the page's whole life.
// The window's page is the script interface, once the scene it drives is up.
struct WebRun final : WindowPresenter::Page {
  Backends backends;
  engine::World world;
  std::unique_ptr<WindowPresenter> presenter;
  std::optional<FrameLoop> loop;
  std::optional<WebInterface> web;

  void beforeFrame(engine::Input& input, float scale, int width, int height) override {
    if (web) web->beforeFrame(input, scale, width, height);
  }
  bool busy() const override { return web && web->busy(); }
  void frameDrawn() override {
    if (web) web->frameDrawn();
  }
};

WebRun* g_run = nullptr;

// One frame per animation frame; a run that ends (the app quit) stops them.
void runFrame() {
  if (!g_run->loop->runFrame().goesOn) emscripten_cancel_main_loop();
}

}  // namespace

}  // namespace app

int main(int argc, char** argv) {
  const app::WebOptions options = app::parseArguments(argc, argv);
  if (options.server) services::UrlList::setCommonURL(*options.server);
  auto* run = new app::WebRun();
  app::g_run = run;
  run->backends.install(options);
  scenes::registerScenes();
  double cssWidth = 390, cssHeight = 844;
  emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
  const auto& scene = *frame::SceneRegistry::findStart(scenes::kScoreboardStart);
  run->presenter = app::WindowPresenter::open(
      static_cast<int>(cssWidth), static_cast<int>(cssHeight), run->backends.device,
      app::labelsOrNone,
      [](engine::World& world) {
        scenes::relayoutScene(world,
                              *frame::SceneRegistry::findStart(scenes::kScoreboardStart, true));
      },
      nullptr, run);
  if (!run->presenter) return 1;
  run->world.loadScene(scene);
  app::RunPlan plan;
  plan.started = [run] {
    app::alertStoreFailure(run->backends);
    return true;
  };
  run->loop.emplace(run->world, *run->presenter, std::move(plan));
  run->web.emplace(
      run->world, [run] { return app::screenBusy(run->world); }, [run] { run->presenter->wake(); });
  // From now on the browser calls one frame per animation frame; main()
  // returns to it at once.
  emscripten_set_main_loop(app::runFrame, 0, 0);
  return 0;
}

#endif  // __EMSCRIPTEN__
