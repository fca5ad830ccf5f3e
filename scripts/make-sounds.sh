#!/usr/bin/env bash
# Makes the sound clips under assets/sound/: the button click and tap
# effects (synthesized) and the result voices "Player", "Banker", "Tie" in
# each language (espeak-ng). The files are kept in the repository, so neither
# the build nor the app needs these tools; run this again only to change a
# clip. The same tool versions give the same bytes (no dither, no random).
set -euo pipefail
cd "$(dirname "$0")/.."

TOOLS=(espeak-ng sox python3)
missing=()
for t in "${TOOLS[@]}"; do command -v "$t" >/dev/null || missing+=("$t"); done
if [ "${#missing[@]}" -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "make-sounds: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

OUT=assets/sound
RATE=22050
mkdir -p "$OUT"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# voice FILE VOICE TEXT: speech trimmed of its leading and trailing silence,
# with 5 ms fades against clicks, peaking at -3 dBFS.
voice() {
  espeak-ng -v "$2" -s 150 -w "$work/raw.wav" "$3"
  sox -D "$work/raw.wav" -r "$RATE" -b 16 -c 1 "$OUT/$1" \
    silence 1 0.01 0.5% fade t 0.005 reverse silence 1 0.01 0.5% fade t 0.005 reverse \
    norm -3
}

# Chinese voices read Pinyin with tone numbers: espeak-ng's Mandarin voice
# misreads most of these characters. Taiwan Mandarin says the same words
# (閒家, 莊家, 和局), so both tables get the same reading in their own files,
# ready to be replaced by recordings of their own.
voice voice_en_player.wav en-us "Player"
voice voice_en_banker.wav en-us "Banker"
voice voice_en_tie.wav en-us "Tie"
for tag in zh-CN zh-TW; do
  voice "voice_${tag}_player.wav" cmn-latn-pinyin "xian2 jia1"
  voice "voice_${tag}_banker.wav" cmn-latn-pinyin "zhuang1 jia1"
  voice "voice_${tag}_tie.wav" cmn-latn-pinyin "he2 ju2"
done

# The effects: soft decaying tones, quieter than the voices.
python3 - "$OUT" "$RATE" <<'PY'
import math, struct, sys, wave

out, rate = sys.argv[1], int(sys.argv[2])

def tone(name, seconds, peak_db, partials, decay, glide=1.0):
    """partials: (frequency, relative level); the pitch glides to glide x its start."""
    n = int(seconds * rate)
    peak = 10 ** (peak_db / 20)
    attack = int(0.002 * rate)
    samples, phases = [], [0.0] * len(partials)
    for i in range(n):
        t = i / rate
        bend = glide ** (i / n)
        value = 0.0
        for k, (freq, level) in enumerate(partials):
            phases[k] += 2 * math.pi * freq * bend / rate
            value += level * math.sin(phases[k])
        envelope = min(1.0, i / attack) * math.exp(-t / decay)
        fade_out = min(1.0, (n - i) / attack)
        samples.append(value * envelope * fade_out)
    scale = peak / max(abs(s) for s in samples)
    with wave.open(f"{out}/{name}", "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", round(s * scale * 32767)) for s in samples))

# A button: a short, round "tock" of a wooden key.
tone("button.wav", 0.07, -12, [(1200, 1.0), (2400, 0.25), (3600, 0.08)], 0.012)
# Undo: a lower, gently falling "tup".
tone("tap.wav", 0.10, -14, [(700, 1.0), (1400, 0.2)], 0.025, glide=0.7)
PY

for f in "$OUT"/*.wav; do
  printf '%-28s %s s\n' "$(basename "$f")" "$(soxi -D "$f")"
done
