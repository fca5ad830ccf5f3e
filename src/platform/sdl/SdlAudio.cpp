#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <fstream>
#include <string_view>

namespace platform {

namespace {

// Drivers SDL only uses when they are named (files, silence).
bool onlyWhenNamed(std::string_view driver) {
  return driver == "disk" || driver == "dummy";
}

// Without a sound card, ALSA (and sndio, which plays through it) fills
// stderr with its own complaints while it fails; they are not tried then.
bool needsSoundCard(std::string_view driver) {
  return driver == "alsa" || driver == "sndio";
}

bool hasSoundCard() {
  std::ifstream cards("/proc/asound/cards");
  std::string first;
  return std::getline(cards, first) && first.find("no soundcards") == std::string::npos;
}

// Opens the mixer on `driver`, or on the one SDL_AUDIODRIVER names when null.
bool openMixer(const char* driver, std::string& reason) {
  if (driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    reason = std::string("cannot start SDL audio: ") + SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    reason = std::string("cannot open the audio output: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

// SDL's own order, less what would only print complaints on this machine.
bool openFirstDriver(std::string& reason) {
  const bool card = hasSoundCard();
  bool tried = false;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    const char* driver = SDL_GetAudioDriver(i);
    if (!driver || onlyWhenNamed(driver) || (needsSoundCard(driver) && !card)) continue;
    tried = true;
    if (openMixer(driver, reason)) return true;
  }
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!card || !tried) reason = "no sound card or sound server was found";
  return false;
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(std::string* error) {
  // SIGINT and SIGTERM are the app's to handle (see SdlWindow::open).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  const char* named = SDL_getenv("SDL_AUDIODRIVER");
  std::string reason;
  const bool opened = named && *named ? openMixer(nullptr, reason) : openFirstDriver(reason);
  if (!opened) {
    if (error) *error = reason;
    return nullptr;
  }
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice);
  device->_voiceOnChannel.assign(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), kNone);
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  Mix_HaltChannel(-1);
  for (Mix_Chunk* chunk : _clips) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioDevice::load(const std::string& path) {
  if (auto it = _clipByPath.find(path); it != _clipByPath.end()) return it->second;
  int clip = kNone;
  if (Mix_Chunk* chunk = Mix_LoadWAV(path.c_str())) {
    clip = static_cast<int>(_clips.size());
    _clips.push_back(chunk);
  }
  _clipByPath.emplace(path, clip);  // a bad file is not read again on every tap
  return clip;
}

int SdlAudioDevice::play(int clip, float volume, bool loop) {
  if (clip < 0 || clip >= static_cast<int>(_clips.size())) return kNone;
  const int channel = Mix_PlayChannel(-1, _clips[static_cast<std::size_t>(clip)], loop ? -1 : 0);
  if (channel < 0 || channel >= static_cast<int>(_voiceOnChannel.size())) return kNone;
  Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  const int voice = _nextVoice++;
  _voiceOnChannel[static_cast<std::size_t>(channel)] = voice;
  return voice;
}

int SdlAudioDevice::channelOf(int voice) const {
  if (voice < 0) return -1;
  auto it = std::find(_voiceOnChannel.begin(), _voiceOnChannel.end(), voice);
  return it == _voiceOnChannel.end() ? -1 : static_cast<int>(it - _voiceOnChannel.begin());
}

bool SdlAudioDevice::isPlaying(int voice) const {
  const int channel = channelOf(voice);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudioDevice::stop(int voice) {
  if (const int channel = channelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

}  // namespace platform
