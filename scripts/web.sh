#!/usr/bin/env bash
# Builds the app for the browser and writes the site to build-web/site/:
# index.html and everything it loads (the app's .js, .wasm and .data, the
# page's script, manifest, icons and service worker). Static files only: any
# web host serves them, e.g.
#   python3 -m http.server -d build-web/site 8000
# Steps: the Debian packages (scripts/setup.sh --web, skipped with
# WEB_SKIP_SETUP=1 where they are known to be there), the libraries built from
# Debian's sources (scripts/web-deps.sh, cached in build-web/deps), then the
# app with emcmake into build-web/app. A second run rebuilds only what changed.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="${WEB_BUILD_DIR:-$ROOT/build-web}"
JOBS="${WEB_JOBS:-$(( $(nproc 2>/dev/null || echo 2) < 4 ? $(nproc 2>/dev/null || echo 2) : 4 ))}"
cd "$ROOT"

if [ "${WEB_SKIP_SETUP:-0}" != "1" ]; then
  bash scripts/setup.sh --web
fi
WEB_JOBS="$JOBS" bash scripts/web-deps.sh "$OUT/deps"
# shellcheck source=web-env.sh
source scripts/web-env.sh "$OUT/deps"

# The store's browser test page (web_store_tests.js, which the browser tests
# run) is built too, unless WEB_TESTS=0.
TESTS=ON
[ "${WEB_TESTS:-1}" = "0" ] && TESTS=OFF
# Optimised for speed (-O3): the first frame's drawing (the sprites painted
# at the screen's scale, the labels laid out) takes most of the start.
emcmake cmake -S . -B "$OUT/app" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DSCOREBOARD_WEB_DEPS="$SCOREBOARD_WEB_DEPS" -DSCOREBOARD_WEB_TESTS="$TESTS" >"$OUT/configure.log" \
  || { cat "$OUT/configure.log"; exit 1; }
cmake --build "$OUT/app" -j "$JOBS"

SITE="$OUT/site"
rm -rf "$SITE"
mkdir -p "$SITE"
if [ -d web ]; then
  cp -r web/. "$SITE/"
fi
cp "$OUT/app/scoreboard.js" "$OUT/app/scoreboard.wasm" "$OUT/app/scoreboard.data" "$SITE/"
# The service worker's list of the site's files, when the page has one.
if [ -f scripts/web-site-files.py ]; then
  python3 scripts/web-site-files.py "$SITE"
fi

total=0
for f in $(find "$SITE" -type f | sort); do
  total=$(( total + $(gzip -9 -c "$f" | wc -c) ))
done
echo "web: site in $SITE ($(find "$SITE" -type f | wc -l) files, $(( total / 1024 )) KiB gzip-compressed)"
