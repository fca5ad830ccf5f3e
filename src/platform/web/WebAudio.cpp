#include "platform/web/WebAudio.h"

#include <emscripten.h>

#include <memory>

EM_JS(int, sb_audio_open, (), {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return 0;
  const audio = { context: new Context(), clips: [], voices: new Map(), nextVoice: 0 };
  Module.scoreboardAudio = audio;
  // Allowed to start only from a user's gesture; until then it stays suspended.
  const resume = () => {
    if (audio.context.state !== 'running') audio.context.resume();
    if (audio.context.state === 'running') {
      for (const kind of ['pointerdown', 'touchend', 'keydown', 'click'])
        window.removeEventListener(kind, resume, true);
    }
  };
  for (const kind of ['pointerdown', 'touchend', 'keydown', 'click'])
    window.addEventListener(kind, resume, true);
  return 1;
});

// The clip's index, decoding in the background; -1 when the file is missing.
EM_JS(int, sb_audio_load, (const char* path), {
  const audio = Module.scoreboardAudio;
  let bytes;
  try {
    bytes = FS.readFile(UTF8ToString(path));
  } catch (e) {
    return -1;
  }
  const clip = { buffer: null, failed: false };
  audio.clips.push(clip);
  audio.context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length))
    .then((buffer) => { clip.buffer = buffer; }, () => { clip.failed = true; });
  return audio.clips.length - 1;
});

EM_JS(int, sb_audio_play, (int index, float volume, int loop), {
  const audio = Module.scoreboardAudio;
  const clip = audio.clips[index];
  if (!clip || !clip.buffer || audio.context.state !== 'running') return -1;
  const source = audio.context.createBufferSource();
  source.buffer = clip.buffer;
  source.loop = !!loop;
  const gain = audio.context.createGain();
  gain.gain.value = Math.max(0, Math.min(1, volume));
  source.connect(gain).connect(audio.context.destination);
  const voice = audio.nextVoice++;
  audio.voices.set(voice, source);
  source.onended = () => audio.voices.delete(voice);
  source.start();
  return voice;
});

EM_JS(int, sb_audio_playing, (int voice), { return Module.scoreboardAudio.voices.has(voice) ? 1 : 0; });

EM_JS(void, sb_audio_stop, (int voice), {
  const audio = Module.scoreboardAudio;
  const source = audio.voices.get(voice);
  if (!source) return;
  audio.voices.delete(voice);
  try { source.stop(); } catch (e) { /* never started */ }
});

namespace platform {

std::unique_ptr<WebAudioDevice> WebAudioDevice::open(std::string* error) {
  if (!sb_audio_open()) {
    if (error) *error = "the browser has no Web Audio";
    return nullptr;
  }
  return std::unique_ptr<WebAudioDevice>(new WebAudioDevice());
}

int WebAudioDevice::load(const std::string& path) {
  if (const auto it = _clipByPath.find(path); it != _clipByPath.end()) return it->second;
  const int clip = sb_audio_load(path.c_str());
  _clipByPath.emplace(path, clip < 0 ? kNone : clip);
  return clip < 0 ? kNone : clip;
}

int WebAudioDevice::play(int clip, float volume, bool loop) {
  if (clip == kNone) return kNone;
  const int voice = sb_audio_play(clip, volume, loop ? 1 : 0);
  return voice < 0 ? kNone : voice;
}

bool WebAudioDevice::isPlaying(int voice) const {
  return voice != kNone && sb_audio_playing(voice) != 0;
}

void WebAudioDevice::stop(int voice) {
  if (voice != kNone) sb_audio_stop(voice);
}

}  // namespace platform
