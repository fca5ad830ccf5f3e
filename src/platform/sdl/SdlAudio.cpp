#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace platform {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(std::string* error) {
  auto fail = [&](const char* what) {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("cannot start SDL audio");
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail("cannot open the audio output");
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
