#include "app/App.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/MemoryKeyValueStore.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sqlite/SqliteKeyValueStore.h"
#include "scenes/ScoreboardScene.h"

namespace app {

namespace {

constexpr const char* kStoreFile = "scoreboard.db";

// The installed services, uninstalled again when the run ends.
struct Backends {
  std::unique_ptr<platform::SdlDataFolder> folder;
  std::unique_ptr<engine::KeyValueStore> store;
  platform::SdlUrlOpener opener;
  platform::SdlAppControl control;
  platform::SdlDeviceInfo device;
  bool storeFailed = false;

  ~Backends() {
    engine::Services::setKeyValueStore(nullptr);
    engine::Services::setDataFolder(nullptr);
    engine::Services::setUrlOpener(nullptr);
    engine::Services::setAppControl(nullptr);
    engine::Services::setDeviceInfo(nullptr);
  }
};

// A store that cannot be opened is left exactly as it is; the app then runs
// on a memory store, so nothing the user does now is kept, and says so.
void openStore(Backends& b, const Options& options) {
  b.folder = std::make_unique<platform::SdlDataFolder>(options.dataDir);
  std::string error;
  if (b.folder->ok()) {
    const std::string path =
        (std::filesystem::path(b.folder->persistentDataPath()) / kStoreFile).string();
    b.store = platform::SqliteKeyValueStore::open(path, &error);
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

int runHeadless(engine::World& world, long frames) {
  world.loadScene(scenes::buildScoreboardScene);
  engine::TestClock clock;
  for (long i = 0; i < frames && !engine::Services::appControl().quitRequested(); ++i)
    world.step(clock.nextFrameDelta());
  return 0;
}

int runWindow(engine::World& world, Backends& b) {
  std::string error;
  auto window = platform::SdlWindow::open("Baccarat Scoreboard", 960, 640, &error);
  if (!window) {
    engine::Log::error(error + " (use --headless to run without a display)");
    return 1;
  }
  // The screen factors are taken when the scene is built, so the window comes first.
  b.device.setScreen(window->screen());
  world.loadScene(scenes::buildScoreboardScene);
  engine::RealClock clock;
  while (window->pumpEvents() && !engine::Services::appControl().quitRequested()) {
    b.device.setScreen(window->screen());
    world.step(clock.nextFrameDelta(), [&] { window->present(); });
  }
  return 0;
}

}  // namespace

int run(const Options& options) {
  Backends b;
  if (!options.lang.empty()) b.device.forceLanguage(options.lang);
  engine::Services::setUrlOpener(&b.opener);
  engine::Services::setAppControl(&b.control);
  engine::Services::setDeviceInfo(&b.device);
  openStore(b, options);

  int status;
  {
    engine::World world;
    status =
        options.headless ? runHeadless(world, options.frames.value_or(1)) : runWindow(world, b);
    world.quit();
  }
  if (status == 0 && b.storeFailed) status = 3;
  return status;
}

}  // namespace app
