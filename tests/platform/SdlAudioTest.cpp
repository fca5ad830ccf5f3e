// SDL_mixer playback on SDL's dummy driver (no sound card needed), and a
// machine where no audio output can be opened.

#include "platform/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Assets.h"

using platform::SdlAudioDevice;

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    ::setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (_old.empty())
      ::unsetenv(_name);
    else
      ::setenv(_name, _old.c_str(), 1);
  }

 private:
  const char* _name;
  std::string _old;
};

// What the process writes to stderr (the sound libraries included, which
// write there directly) while the object lives.
class StderrCapture {
 public:
  StderrCapture() {
    std::fflush(stderr);
    _saved = ::dup(2);
    const int file = ::open(_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(file, 2);
    ::close(file);
  }
  ~StderrCapture() { restore(); }
  std::string text() {
    restore();
    std::stringstream content;
    content << std::ifstream(_path).rdbuf();
    std::remove(_path.c_str());
    return content.str();
  }

 private:
  void restore() {
    if (_saved < 0) return;
    std::fflush(stderr);
    ::dup2(_saved, 2);
    ::close(_saved);
    _saved = -1;
  }
  std::string _path = "/tmp/sdl-audio-stderr-" + std::to_string(::getpid());
  int _saved = -1;
};

}  // namespace

TEST(SdlAudio, PlaysAShippedClipAndNeverReusesAVoiceHandle) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  std::string error;
  auto device = SdlAudioDevice::open(&error);
  ASSERT_TRUE(device) << error;

  const int clip = device->load(engine::assetPath("sound/button.wav"));
  ASSERT_NE(clip, engine::AudioDevice::kNone);
  EXPECT_EQ(device->load(engine::assetPath("sound/button.wav")), clip) << "read once";
  EXPECT_EQ(device->load("/no/such/clip.wav"), engine::AudioDevice::kNone);
  EXPECT_EQ(device->play(engine::AudioDevice::kNone, 1, false), engine::AudioDevice::kNone);

  const int first = device->play(clip, 1, /*loop*/ true);  // looping: still playing when asked
  ASSERT_NE(first, engine::AudioDevice::kNone);
  EXPECT_TRUE(device->isPlaying(first));
  device->stop(first);
  EXPECT_FALSE(device->isPlaying(first));

  const int second = device->play(clip, 0.5f, true);  // most likely on the same channel
  EXPECT_NE(second, first);
  EXPECT_TRUE(device->isPlaying(second));
  EXPECT_FALSE(device->isPlaying(first)) << "the old handle does not follow its channel";
}

TEST(SdlAudio, WithoutAnAudioOutputOpeningFailsWithAReason) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  std::string error;
  EXPECT_FALSE(SdlAudioDevice::open(&error));
  EXPECT_NE(error.find("no-such-driver"), std::string::npos) << error;
}

TEST(SdlAudio, WithNoDriverNamedOpeningPrintsNothingAndSaysWhyInOurWords) {
  const char* named = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = named ? named : "";
  ::unsetenv("SDL_AUDIODRIVER");
  std::string error;
  StderrCapture capture;
  auto device = SdlAudioDevice::open(&error);
  const std::string printed = capture.text();
  if (!saved.empty()) ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  EXPECT_EQ(printed, "") << "the sound libraries' own complaints";
  // On a machine with a sound card the device opens; on one without, it says so.
  if (!device) {
    EXPECT_EQ(error, "no sound card or sound server was found");
  }
}
