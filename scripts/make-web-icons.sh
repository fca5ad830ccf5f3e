#!/usr/bin/env bash
# Makes the web page's icons (web/icons/: the manifest's 192 and 512 px, the
# home-screen icon of iOS at 180 px, the tab's 32 px) from the app's one icon,
# packaging/scoreboard.svg. The PNGs are kept in the repository, so the web
# build needs no converter; run this again only when the icon changes.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v rsvg-convert >/dev/null || { echo "make-web-icons: needs rsvg-convert (librsvg2-bin)" >&2; exit 1; }
mkdir -p web/icons
for size in 32 180 192 512; do
  rsvg-convert -w "$size" -h "$size" -o "web/icons/icon-$size.png" packaging/scoreboard.svg
done
echo "make-web-icons: $(ls web/icons | tr '\n' ' ')"
