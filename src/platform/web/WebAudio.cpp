#include "platform/web/WebAudio.h"

#include <emscripten.h>

#include <memory>

// The context is made at the first touch, click or key: browsers let a page
// sound only from then on, and making one costs the page's start tens of
// milliseconds. Clips read before then are decoded once it exists.
EM_JS(int, sb_audio_open, (), {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return 0;
  const audio = { context: null, clips: [], voices: new Map(), nextVoice: 0 };
  Module.scoreboardAudio = audio;
  audio.decode = (clip) => {
    const bytes = clip.bytes;
    clip.bytes = null;
    audio.context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length))
      .then((buffer) => { clip.buffer = buffer; }, () => { clip.failed = true; });
  };
  const kinds = ['pointerdown', 'touchend', 'keydown', 'click'];
  const start = () => {
    if (!audio.context) {
      audio.context = new Context();
      audio.clips.forEach((clip) => { if (clip.bytes) audio.decode(clip); });
    }
    if (audio.context.state !== 'running') audio.context.resume();
    if (audio.context.state === 'running')
      kinds.forEach((kind) => window.removeEventListener(kind, start, true));
  };
  kinds.forEach((kind) => window.addEventListener(kind, start, true));
  return 1;
});

// The clip's index (decoded once the context exists); -1 when the file is missing.
EM_JS(int, sb_audio_load, (const char* path), {
  const audio = Module.scoreboardAudio;
  let bytes;
  try {
    bytes = FS.readFile(UTF8ToString(path));
  } catch (e) {
    return -1;
  }
  const clip = { bytes, buffer: null, failed: false };
  audio.clips.push(clip);
  if (audio.context) audio.decode(clip);
  return audio.clips.length - 1;
});

EM_JS(int, sb_audio_play, (int index, float volume, int loop), {
  const audio = Module.scoreboardAudio;
  const clip = audio.clips[index];
  if (!clip || !clip.buffer || !audio.context || audio.context.state !== 'running') return -1;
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
