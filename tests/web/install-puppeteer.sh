#!/usr/bin/env bash
# Installs puppeteer-core (the browser tests' driver; npm, no browser of its
# own: the tests drive Debian's chromium) into a cache folder outside the
# source tree, once; prints the folder's node_modules. A second run is a
# look at the folder. The folder: $SCOREBOARD_NODE_CACHE, or
# ${XDG_CACHE_HOME:-~/.cache}/scoreboard/node.
set -euo pipefail
VERSION=25
cache="${SCOREBOARD_NODE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/scoreboard/node}"
if [ ! -f "$cache/node_modules/puppeteer-core/package.json" ]; then
  command -v npm >/dev/null || { echo "install-puppeteer: needs npm" >&2; exit 1; }
  mkdir -p "$cache"
  npm install --silent --no-audit --no-fund --prefix "$cache" "puppeteer-core@$VERSION" >&2
fi
echo "$cache/node_modules"
