/*
 * Sets up the world in which the share popup is tested and the doubles for the services it uses. A
 * test opens the popup, taps a key and steps frames; the screen then goes from the capture double
 * through the PNG codec into a temporary data folder, and the file's path goes on to the share
 * double or one of its two networks. Network answers are callbacks that the test calls itself,
 * after which another frame brings the outcome. The engine keeps plain pointers to the fixture's
 * members, so its destructor takes them out again.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/MemoryKeyValueStore.h"
#include "engine/Services.h"
#include "frame/DefineManager/Ratio.h"
#include "frame/Loading/DataLoadingManager.h"
#include "frame/Popup/PopupAlert.h"
#include "frame/Popup/PopupObjectManager.h"
#include "frame/SettingManager.h"
#include "platform/sdl/SdlPngWriter.h"
#include "scenes/PopupTemplates.h"
#include "services/PopupShare.h"
#include "services/ServiceFixture.h"
#include "services/UrlList.h"
#include "table/BaccaratTableManager.h"
#include "ui/UIButton.h"
#include "ui/UIRoot.h"

namespace sharetest {

namespace fs = std::filesystem;

// A plug-in that keeps each login and post until the test answers it.
class FakeNetwork final : public engine::SocialNetwork {
 public:
  // With false, the Facebook flow waits for a token and gives up without asking for a login.
  bool token = true;
  // Answered callbacks stay in the list, so its size is the number of logins asked for and
  // logins[0] remains the first one.
  std::vector<std::function<void(bool)>> logins;
  struct Post {
    std::string caption, link, imagePath;
    std::function<void(engine::SocialPostAnswer)> done;
  };
  std::vector<Post> posts;

  bool hasAccessToken() const override { return token; }
  void login(std::function<void(bool)> done) override { logins.push_back(std::move(done)); }
  void post(const std::string& caption, const std::string& link, const std::string& imagePath,
            std::function<void(engine::SocialPostAnswer)> done) override {
    posts.push_back({caption, link, imagePath, std::move(done)});
  }
};

// Records what the popup hands to the gallery and the composers.
class FakeShare final : public engine::ShareService {
 public:
  struct Mail {
    std::string subject, body, attachment;
  };
  std::vector<std::string> gallery;
  std::vector<Mail> mails;
  std::vector<std::string> texts;
  // The answer to each mail; tests change it to see what the popup tells the player.
  MailResult mailResult = MailResult::OpenedWithAttachment;
  // False means a device without a message app; `textOpens` only matters when this is true.
  bool textComposer = false;
  bool textOpens = true;
  // One per service, so a login or post sent to the wrong network shows up. A test that runs
  // several cases assigns {} to clear both.
  FakeNetwork fb, tw;

  // Records the source path only; the name wished for in the gallery is ignored and `error` is
  // never filled.
  bool saveToGallery(const std::string& path, const std::string&, std::string*) override {
    gallery.push_back(path);
    return true;
  }
  MailResult composeMail(const std::string& subject, const std::string& body,
                         const std::string& attachment) override {
    mails.push_back({subject, body, attachment});
    return mailResult;
  }
  bool canComposeText() const override { return textComposer; }
  bool composeText(const std::string& body) override {
    texts.push_back(body);
    return textOpens;
  }
  engine::SocialNetwork& facebook() override { return fb; }
  engine::SocialNetwork& twitter() override { return tw; }
};

// A screen of one colour, or none.
class FakeCapture final : public engine::ScreenCapture {
 public:
  int width = 320, height = 200;
  std::uint8_t green = 120;  // the colour's green, to tell one screen from another
  bool works = true;
  int reads = 0;
  std::optional<engine::Image> captureScreen() override {
    // Counted before the check, so a failed read is counted too.
    ++reads;
    if (!works) return std::nullopt;
    engine::Image image(width, height);
    image.fill(10, green, 60, 255);
    return image;
  }
};

// Fails each write after leaving a partial file, so a test can see whether the popup removes it.
class FailingCodec final : public engine::ImageCodec {
 public:
  bool writePng(const engine::Image&, const std::string& path, std::string* error) override {
    std::ofstream(path) << "half";  // a partial file left behind by the failure
    // Callers may pass no place for the message.
    if (error) *error = "disk full";
    return false;
  }
  std::optional<engine::Image> readPng(const std::string&, std::string*) override {
    return std::nullopt;
  }
};

// A new folder under /tmp that goes away with its content. It can be installed as the engine's
// data folder or used just for its path.
class TempFolder final : public engine::DataFolder {
 public:
  TempFolder() {
    // mkdtemp writes the final name over the X's, so the pattern has to be a writable array.
    char pattern[] = "/tmp/share-test-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~TempFolder() override {
    // The overload with an error code does not throw for a file system error, which must not leave
    // a destructor.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  std::string persistentDataPath() const override { return path.string(); }
  fs::path path;
};

using fakes::RecordingOpener;

// Width and height from a PNG's header; nullopt when it is no whole PNG
// (the signature, the IHDR chunk and an IEND chunk at the end).
inline std::optional<std::pair<int, int>> pngSize(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
  const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // 45 bytes are the signature (8), the IHDR chunk (25) and an empty IEND chunk (12). Checking the
  // size first keeps the offsets below inside the buffer.
  if (b.size() < 45 || !std::equal(std::begin(signature), std::end(signature), b.begin()) ||
      std::string(b.begin() + 12, b.begin() + 16) != "IHDR" ||
      std::string(b.end() - 8, b.end() - 4) != "IEND")
    return std::nullopt;
  // PNG numbers have their high byte first: 00 00 01 40 is 256 + 64 = 320. Width is at byte 16 and
  // height at byte 20, right after the IHDR name.
  auto be = [&](std::size_t at) {
    return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
  };
  return std::make_pair(static_cast<int>(be(16)), static_cast<int>(be(20)));
}

// The share popup open on a fresh world, with the doubles installed and the
// time of the file names fixed at 02/03/2021 13:04:05.
class ShareFixture : public ServiceFixture {
 protected:
  // The services go in before the settings manager and the popup templates are made, so code that
  // looks one up while being built finds the doubles.
  ShareFixture() {
    engine::Services::setKeyValueStore(&store);
    engine::Services::setDataFolder(&data);
    engine::Services::setScreenCapture(&capture);
    engine::Services::setImageCodec(&png);
    engine::Services::setShareService(&share);
    DefineManager::Ratio::resetForTests();
    ui::UIRoot::resetForTests();
    services::PopupShare::localTime = [] {
      std::tm t{};
      // tm counts years from 1900 and months from 0, so 121 and 1 are February 2021. File names
      // then start with 02032021_010405.
      t.tm_year = 121, t.tm_mon = 1, t.tm_mday = 3, t.tm_hour = 13, t.tm_min = 4, t.tm_sec = 5;
      return t;
    };
    frame::SettingManager::instance();
    scenes::buildPopupTemplates(world);
  }
  ~ShareFixture() override {
    // The hook is static and would otherwise fix the clock for later tests as well.
    services::PopupShare::localTime = nullptr;
    // This event is static too, so handlers left on it would carry over into the next test.
    table::BaccaratTableManager::SettingHasChanged.clear();
    engine::Services::setShareService(nullptr);
    engine::Services::setImageCodec(nullptr);
    engine::Services::setScreenCapture(nullptr);
    engine::Services::setDataFolder(nullptr);
    engine::Services::setKeyValueStore(nullptr);
    // Not installed by this constructor, but derived fixtures and tests may set one.
    engine::Services::setUrlOpener(nullptr);
  }

  // Goes through the popup manager and not PopupShare::open(), so the screen is not read before
  // the popup appears.
  services::PopupShare& open() {
    engine::GameObject* popup =
        frame::PopupObjectManager::instance()->createPopup(frame::POPUP_LIST::Share, true, false);
    EXPECT_TRUE(popup);
    frame();
    return *popup->getComponent<services::PopupShare>();
  }

  // Taps the key as the event camera would; false when it did not react.
  bool tap(services::PopupShare& popup, const char* key) {
    engine::GameObject* object = popup.gameObject().findChild(std::string("Content/Panel/") + key);
    EXPECT_TRUE(object) << key;
    auto* button = object ? object->getComponent<ui::UIButton>() : nullptr;
    auto* box = object ? object->getComponent<ui::BoxCollider>() : nullptr;
    // A flow switches the colliders off, so a tap during a share stops here and the button's
    // handler is not called.
    return button && box && box->enabled() && button->click();
  }

  // Not the opposite of buttonsOff(): with some colliders on and some off, both are false. An
  // empty list is false in both, so a popup without buttons cannot pass.
  bool buttonsOn(services::PopupShare& popup) const {
    for (const auto& c : popup._collButtons)
      if (!c || !c->enabled()) return false;
    return !popup._collButtons.empty();
  }
  bool buttonsOff(services::PopupShare& popup) const {
    for (const auto& c : popup._collButtons)
      if (!c || c->enabled()) return false;
    return !popup._collButtons.empty();
  }
  bool indicatorShown() const {
    return frame::DataLoadingManager::instance()->checkDisplayingIndicator();
  }

  // The open alert's title and message; nullopt when none is open.
  std::optional<std::pair<std::string, std::string>> alert() const {
    auto* a = world.findObjectOfType<frame::PopupAlert>();
    if (!a) return std::nullopt;
    return std::make_pair(a->_lbTitle->text, a->_lbMsg->text);
  }

  // Sixty frames make one second of the world's time.
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  fs::path folder() const { return data.path / "Baccarat Scoreboard"; }

  engine::MemoryKeyValueStore store;
  TempFolder data;
  FakeCapture capture;
  // The real writer, so tests can check the size and pixels of actual files.
  platform::SdlPngWriter png;
  FakeShare share;
};

}  // namespace sharetest
