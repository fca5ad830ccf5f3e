#!/usr/bin/env bash
# Prepares what the WebAssembly build compiles against, all from Debian:
#   - a writable Emscripten cache (EM_CACHE) laid over the package's frozen,
#     prebuilt one, so that emcc may add to it without touching /usr;
#   - SDL2 from Debian's source package, built with emcmake as a static
#     library (Emscripten's own ports would download it);
#   - simdjson's single-header source from Debian's source package.
# Everything lands in one folder (default build-web/deps, or $1), and each
# step leaves a stamp: a second run reuses what is there and takes seconds.
# Results: $DEPS/sdl2/include/SDL2 + $DEPS/sdl2/lib/libSDL2.a, $DEPS/simdjson/
# simdjson.{h,cpp}, $DEPS/em-cache. Source web-env.sh with the same folder
# before calling emcc/emcmake yourself.
# Needs `bash scripts/setup.sh --web` first (emscripten, dpkg-dev, deb-src).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
DEPS="$(mkdir -p "${1:-$ROOT/build-web/deps}" && cd "${1:-$ROOT/build-web/deps}" && pwd)"
# Four jobs at most by default: the machine is shared.
JOBS="${WEB_JOBS:-$(( $(nproc 2>/dev/null || echo 2) < 4 ? $(nproc 2>/dev/null || echo 2) : 4 ))}"
# shellcheck source=web-env.sh
source "$ROOT/scripts/web-env.sh" "$DEPS"

log() { echo "web-deps: $*"; }

# The cache: a tree of links to the package's files (cheap, and the prebuilt
# system libraries stay shared), with a lock file of our own.
make_cache() {
  local stamp="$EM_CACHE/.scoreboard-stamp"
  [ -f "$stamp" ] && return
  log "emscripten cache in $EM_CACHE"
  rm -rf "$EM_CACHE"
  mkdir -p "$EM_CACHE"
  cp -rs "$EM_SYSTEM_CACHE/." "$EM_CACHE/"
  rm -f "$EM_CACHE/cache.lock"
  touch "$stamp"
}

# apt-get source PACKAGE into $DEPS/src/PACKAGE, once; prints the unpacked
# source folder.
fetch_source() {
  local package="$1" dir="$DEPS/src/$1"
  if [ ! -f "$dir/.stamp" ]; then
    log "apt-get source $package" >&2
    rm -rf "$dir"
    mkdir -p "$dir"
    (cd "$dir" && apt-get source -qq --only-source "$package" >&2)
    touch "$dir/.stamp"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

build_sdl2() {
  local prefix="$DEPS/sdl2" stamp="$DEPS/sdl2/.stamp"
  [ -f "$stamp" ] && return
  local src
  src="$(fetch_source libsdl2)"
  log "building SDL2 ($(basename "$src")) with emcmake"
  rm -rf "$DEPS/build/sdl2" "$prefix"
  mkdir -p "$DEPS/build"
  # Only what the app uses: video through WebGL, events, audio, timers.
  emcmake cmake -S "$src" -B "$DEPS/build/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_THREADS=OFF >"$DEPS/build/sdl2.log" 2>&1 \
    || { tail -n 40 "$DEPS/build/sdl2.log"; exit 1; }
  cmake --build "$DEPS/build/sdl2" -j "$JOBS" >>"$DEPS/build/sdl2.log" 2>&1 \
    || { tail -n 40 "$DEPS/build/sdl2.log"; exit 1; }
  cmake --install "$DEPS/build/sdl2" >>"$DEPS/build/sdl2.log" 2>&1
  rm -rf "$DEPS/build/sdl2"
  touch "$stamp"
}

# simdjson ships its amalgamated header and source in singleheader/.
take_simdjson() {
  local out="$DEPS/simdjson" stamp="$DEPS/simdjson/.stamp"
  [ -f "$stamp" ] && return
  local src
  src="$(fetch_source simdjson)"
  log "simdjson single header from $(basename "$src")"
  mkdir -p "$out"
  cp "$src/singleheader/simdjson.h" "$src/singleheader/simdjson.cpp" "$out/"
  touch "$stamp"
}

# glm is header-only: the host's headers, seen through a folder of its own so
# that no other host header is on the web build's include path.
link_glm() {
  mkdir -p "$DEPS/include"
  ln -sfn /usr/include/glm "$DEPS/include/glm"
}

make_cache
link_glm
build_sdl2
take_simdjson
log "ready in $DEPS"
