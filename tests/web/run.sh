#!/usr/bin/env bash
# Runs one browser test file (node's test runner) against the built site,
# build-web/site (or $SCOREBOARD_SITE). Exits 77, CTest's skip, where the
# test cannot run: no node, no chromium, no built site, no puppeteer-core.
#   bash tests/web/run.sh phone.test.js
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
skip() { echo "skipped: $*"; exit 77; }
command -v node >/dev/null || skip "no node"
[ -x "${CHROMIUM:-/usr/bin/chromium}" ] || command -v chromium >/dev/null || skip "no chromium"
site="${SCOREBOARD_SITE:-$root/build-web/site}"
[ -f "$site/index.html" ] || skip "no site in $site (bash scripts/web.sh builds it)"
modules="$(bash "$here/install-puppeteer.sh")" || skip "puppeteer-core could not be installed"
NODE_PATH="$modules" SCOREBOARD_SITE="$site" exec node --test "$here/$1"
