#!/usr/bin/env bash
# The web build's figures (download, start against the bare SDL page, idle,
# a result tap's frames): builds the bare page, then measures the built site
# (build-web/site, from bash scripts/web.sh) in headless Chromium.
#   bash bench/web/run.sh [SITE]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
SITE="${1:-$ROOT/build-web/site}"
BASELINE="$(bash "$ROOT/bench/web/build-baseline.sh")"
MODULES="$(bash "$ROOT/tests/web/install-puppeteer.sh")"
NODE_PATH="$MODULES" node "$ROOT/bench/web/web_bench.js" "$SITE" "$BASELINE"
