#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "engine/Services.h"
#include "engine/World.h"
#include "services/FakeAds.h"

namespace fakes {

// The browser: every address it is asked to open, answered with `opens`.
class RecordingOpener final : public engine::UrlOpener {
 public:
  bool opens = true;
  std::vector<std::string> opened;
  bool openUrl(const std::string& url) override {
    opened.push_back(url);
    return opens;
  }
};

}  // namespace fakes

// A fresh world with the fake ad and messaging services installed and the
// log captured (the log's own lock serialises lines from other threads).
class ServiceFixture : public ::testing::Test {
 protected:
  ServiceFixture() {
    engine::Services::setAdService(&ads);
    engine::Services::setMessaging(&messaging);
    _previousSink = engine::Log::setSink([this](engine::LogLevel level, std::string_view message) {
      logged.push_back({level, std::string(message)});
    });
  }
  ~ServiceFixture() override {
    engine::Log::setSink(_previousSink);
    engine::Services::setMessaging(nullptr);
    engine::Services::setAdService(nullptr);
  }

  struct Line {
    engine::LogLevel level;
    std::string text;
  };

  // Lines that contain `part`.
  long linesWith(std::string_view part) const {
    return std::count_if(logged.begin(), logged.end(),
                         [&](const Line& line) { return line.text.find(part) != line.text.npos; });
  }

  void frame() { world.step(1.0f / 60); }

  fakes::FakeAdService ads;
  fakes::FakeMessaging messaging;
  std::vector<Line> logged;
  engine::World world;

 private:
  engine::Log::Sink _previousSink;
};
