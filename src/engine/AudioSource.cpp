/*
 * Keeps at most one voice per source, whose handle stop() forgets.
 */
#include "engine/AudioSource.h"

#include "engine/Services.h"

namespace engine {

void AudioSource::play() {
  stop();
  // The earlier voice is already stopped here, so a call with no clip or on an inactive object
  // leaves silence.
  if (clip.empty() || !isActiveAndEnabled()) return;
  AudioDevice& device = Services::audioDevice();
  const int loaded = device.load(clip);
  if (loaded != AudioDevice::kNone) _voice = device.play(loaded, volume, loop);
}

void AudioSource::stop() {
  if (_voice == AudioDevice::kNone) return;
  Services::audioDevice().stop(_voice);
  _voice = AudioDevice::kNone;
}

bool AudioSource::isPlaying() const {
  return _voice != AudioDevice::kNone && Services::audioDevice().isPlaying(_voice);
}

void AudioSource::onEnabled() {
  if (playOnAwake) play();
}

}  // namespace engine
