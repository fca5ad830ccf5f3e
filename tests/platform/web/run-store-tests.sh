#!/usr/bin/env bash
# Runs the store's browser test page (the contract cases on IndexedDB) that
# `bash scripts/web.sh` builds into build-web/app (or $SCOREBOARD_WEB_APP).
# Exits 77, CTest's skip, where it cannot run: no node, no chromium, no page
# built, no puppeteer-core.
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
skip() { echo "skipped: $*"; exit 77; }
command -v node >/dev/null || skip "no node"
[ -x "${CHROMIUM:-/usr/bin/chromium}" ] || command -v chromium >/dev/null || skip "no chromium"
app="${SCOREBOARD_WEB_APP:-$root/build-web/app}"
[ -f "$app/web_store_tests.js" ] || skip "no store test page in $app (bash scripts/web.sh builds it)"
modules="$(bash "$root/tests/web/install-puppeteer.sh")" || skip "puppeteer-core could not be installed"
NODE_PATH="$modules" exec node "$here/run-store-tests.js" "$app"
