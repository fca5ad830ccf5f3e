#include "platform/web/WebAudio.h"

#include <emscripten.h>

#include <memory>

// Browsers let a page sound only from its first touch, click or key on, and
// making the audio context costs tens of milliseconds: it is made once the
// page is idle after its first frame (suspended until the first touch), or
// at the first touch where the browser has no idle callbacks, never inside
// a frame. Clips read before then are decoded once it exists.
EM_JS(int, sb_audio_open, (), {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return 0;
  const audio = { context: null, touched: false, clips: [], voices: new Map(), nextVoice: 0 };
  Module.scoreboardAudio = audio;
  audio.decode = (clip) => {
    const bytes = clip.bytes;
    clip.bytes = null;
    audio.context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length))
      .then((buffer) => {
        clip.buffer = buffer;
        clip.waiting.splice(0).forEach((voice) => audio.start(clip, voice));
      }, () => {
        clip.failed = true;
        clip.waiting.splice(0).forEach((voice) => audio.voices.delete(voice.id));
      });
  };
  // A voice asked for while its clip decoded sounds once it is decoded,
  // unless it was stopped in between.
  audio.start = (clip, voice) => {
    if (!audio.voices.has(voice.id)) return;
    const source = audio.context.createBufferSource();
    source.buffer = clip.buffer;
    source.loop = voice.loop;
    const gain = audio.context.createGain();
    gain.gain.value = voice.volume;
    source.connect(gain).connect(audio.context.destination);
    audio.voices.set(voice.id, source);
    source.onended = () => audio.voices.delete(voice.id);
    source.start();
  };
  const make = () => {
    if (audio.context) return;
    audio.context = new Context();
    audio.clips.forEach((clip) => { if (clip.bytes) audio.decode(clip); });
  };
  if (window.requestIdleCallback) window.requestIdleCallback(make, { timeout: 2000 });
  const kinds = ['pointerdown', 'touchend', 'keydown', 'click'];
  const touch = () => {
    audio.touched = true;
    make();
    if (audio.context.state !== 'running') audio.context.resume();
    if (audio.context.state === 'running')
      kinds.forEach((kind) => window.removeEventListener(kind, touch, true));
  };
  kinds.forEach((kind) => window.addEventListener(kind, touch, true));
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
  const clip = { bytes, buffer: null, failed: false, waiting: [] };
  audio.clips.push(clip);
  if (audio.context) audio.decode(clip);
  return audio.clips.length - 1;
});

// A context resumed at the first touch may still be on its way to running
// when the touch's frame plays: its sources sound as soon as it runs.
EM_JS(int, sb_audio_play, (int index, float volume, int loop), {
  const audio = Module.scoreboardAudio;
  const clip = audio.clips[index];
  if (!clip || clip.failed || !audio.touched || !audio.context || audio.context.state === 'closed')
    return -1;
  const voice = { id: audio.nextVoice++, volume: Math.max(0, Math.min(1, volume)), loop: !!loop };
  audio.voices.set(voice.id, null);
  if (clip.buffer) audio.start(clip, voice);
  else clip.waiting.push(voice);
  return voice.id;
});

EM_JS(int, sb_audio_playing, (int voice), { return Module.scoreboardAudio.voices.has(voice) ? 1 : 0; });

EM_JS(void, sb_audio_stop, (int voice), {
  const audio = Module.scoreboardAudio;
  const source = audio.voices.get(voice);
  audio.voices.delete(voice);
  if (!source) return;  // still waiting for its clip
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
