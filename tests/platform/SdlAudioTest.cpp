// SDL_mixer playback on SDL's dummy driver (no sound card needed), and a
// machine where no audio output can be opened.

#include "platform/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <cstdlib>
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
