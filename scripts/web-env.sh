# Sourced by the web scripts: the environment Debian's emcc needs.
#   source scripts/web-env.sh DEPS_FOLDER
# EM_CACHE: a writable cache inside the build (the package's own is frozen);
# NODE_PATH: where Debian keeps acorn, which emcc's -O2 passes load;
# SCOREBOARD_WEB_DEPS: the folder web-deps.sh fills (SDL2, simdjson).
mkdir -p "${1:?the deps folder}"
SCOREBOARD_WEB_DEPS="$(cd "$1" && pwd)"
EM_SYSTEM_CACHE="${EM_SYSTEM_CACHE:-/usr/share/emscripten/cache}"
export SCOREBOARD_WEB_DEPS EM_SYSTEM_CACHE
export EM_CACHE="$SCOREBOARD_WEB_DEPS/em-cache"
# emcc reads any non-empty text as true: empty lifts the package's freeze.
export EM_FROZEN_CACHE=
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
