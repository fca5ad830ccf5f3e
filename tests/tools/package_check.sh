#!/usr/bin/env bash
# Checks a built package (scripts/package.sh) as a user's machine would meet it:
# its files, the validators of its desktop entry, metadata and policy, a copy
# unpacked elsewhere that runs from another folder and finds its texts and
# sounds, and (as root) an install from which the app starts through PATH and
# a removal that leaves the user's store alone.
#
#   tests/tools/package_check.sh build-package/scoreboard_<version>_amd64.deb
set -euo pipefail
deb=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package check: $*" >&2; exit 1; }

echo "-- files"
dpkg-deb --contents "$deb" | awk '{print $6}' >"$work/list"
for want in usr/bin/scoreboard usr/share/applications/com.varo.scoreboard.desktop \
    usr/share/metainfo/com.varo.scoreboard.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/com.varo.scoreboard.svg \
    usr/share/icons/hicolor/48x48/apps/com.varo.scoreboard.png \
    usr/share/icons/hicolor/128x128/apps/com.varo.scoreboard.png \
    usr/share/icons/hicolor/256x256/apps/com.varo.scoreboard.png \
    usr/share/man/man1/scoreboard.1.gz usr/share/doc/scoreboard/copyright \
    usr/share/doc/scoreboard/changelog.gz usr/share/scoreboard/localization/00-main.tsv \
    usr/share/scoreboard/sound/voice_en_banker.wav usr/share/scoreboard/screenshots/paper.png; do
  grep -qx "./$want" "$work/list" || fail "the package lacks $want"
done
echo "$(wc -l <"$work/list") entries"

echo "-- validators"
mkdir "$work/root"
dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/com.varo.scoreboard.desktop"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/com.varo.scoreboard.metainfo.xml"
lint=$(lintian --fail-on error "$deb" 2>&1) || { echo "$lint"; fail "lintian reports errors"; }
echo "$lint" | grep -v "^running with root" || echo "lintian: no errors, no warnings"
# The manual page is the --help text.
man --warnings -E UTF-8 -l "$work/root/usr/share/man/man1/scoreboard.1.gz" 2>"$work/man.err" >"$work/man.txt"
[ ! -s "$work/man.err" ] || { cat "$work/man.err"; fail "the manual page has formatting errors"; }
grep -q -- "--screenshot-now" "$work/man.txt" || fail "the manual page lacks the --help options"

echo "-- the unpacked copy, run from another folder"
# Its build looks for the texts in /usr/share/scoreboard: with no copy installed there, only
# the folder beside the binary has them.
(cd / && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SCOREBOARD_ASSETS= \
  "$work/root/usr/bin/scoreboard" --headless --data-dir "$work/data" \
  --play "B; P; Bp; settle" --screenshot "$work/shot.png") >"$work/run.log" 2>&1 ||
  { cat "$work/run.log"; fail "the unpacked copy did not run"; }
if grep -iE 'warn|error' "$work/run.log" | grep -qiE 'assets|localization|sound|\.tsv|\.wav'; then
  cat "$work/run.log"; fail "the unpacked copy did not find its texts and sounds"
fi
[ -s "$work/shot.png" ] || fail "the unpacked copy drew no screenshot"
echo "ran from /, screenshot $(stat -c %s "$work/shot.png") bytes"

if [ "$(id -u)" -ne 0 ]; then
  echo "-- install skipped (not root)"
  exit 0
fi
echo "-- install, run from PATH, remove"
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "$deb" >"$work/apt.log" 2>&1 || { tail -n 5 "$work/apt.log"; fail "apt-get install failed"; }
export XDG_DATA_HOME="$work/xdg"
store="$XDG_DATA_HOME/Varo/Scoreboard/scoreboard.db"
(cd / && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy scoreboard --headless --frames 1 \
  --play "B; settle") >"$work/installed.log" 2>&1 || { cat "$work/installed.log"; fail "the installed app did not run"; }
[ "$(command -v scoreboard)" = /usr/bin/scoreboard ] || fail "scoreboard is not on PATH"
[ -s "$store" ] || fail "the installed app made no store at $store"
sum=$(sha256sum "$store")
apt-get remove -y -qq scoreboard >"$work/apt.log" 2>&1 || { tail -n 5 "$work/apt.log"; fail "apt-get remove failed"; }
[ ! -e /usr/bin/scoreboard ] || fail "the removal left /usr/bin/scoreboard"
[ "$(sha256sum "$store")" = "$sum" ] || fail "removing the package touched the user's store"
echo "installed, ran from PATH, removed; the store is untouched"
