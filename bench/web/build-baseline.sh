#!/usr/bin/env bash
# Builds the bare SDL page of the start-up goal (../shared/bench/web_baseline.c)
# with the app's own emcc and SDL (scripts/web-deps.sh's folder) into OUT
# (default build-web/baseline): web_baseline.js, .wasm and baseline.html.
#   bash bench/web/build-baseline.sh [OUT]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
OUT="${1:-$ROOT/build-web/baseline}"
SOURCE="${SCOREBOARD_BASELINE_C:-$ROOT/../shared/bench/web_baseline.c}"
[ -f "$SOURCE" ] || SOURCE=/work/shared/bench/web_baseline.c
DEPS="${SCOREBOARD_WEB_DEPS:-$ROOT/build-web/deps}"
[ -f "$DEPS/sdl2/lib/libSDL2.a" ] || bash "$ROOT/scripts/web-deps.sh" "$DEPS" >&2
# shellcheck source=../../scripts/web-env.sh
source "$ROOT/scripts/web-env.sh" "$DEPS"
mkdir -p "$OUT"
emcc "$SOURCE" -O2 -I"$DEPS/sdl2/include/SDL2" "$DEPS/sdl2/lib/libSDL2.a" -sENVIRONMENT=web \
  -o "$OUT/web_baseline.js"
cp "$ROOT/bench/web/baseline.html" "$OUT/baseline.html"
echo "$OUT"
