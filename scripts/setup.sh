#!/usr/bin/env bash
# Installs every Debian package that the build, the app and the tests need;
# with --package also what making and checking the Debian package needs;
# with --web also the WebAssembly toolchain, the source of the C libraries the
# web build compiles itself (SDL2), and the browser its tests drive.
# Idempotent: packages already present are skipped by apt. Nothing is fetched
# from anywhere but Debian's own archive.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libfontconfig-dev fonts-noto-cjk fonts-noto-color-emoji fonts-dejavu-core
  libsqlite3-dev libsimdjson-dev
  libglm-dev
  libcurl4-openssl-dev libcpp-httplib-dev xdg-utils
  libgtest-dev libgmock-dev libbenchmark-dev
)

# Making the package: icon sizes from the SVG, the package's library
# dependencies, and the validators its checks run.
PACKAGE_TOOLS=(
  python3 librsvg2-bin dpkg-dev file desktop-file-utils appstream lintian man-db
)
# The web build: Debian's emscripten, dpkg-dev for `apt-get source`, and the
# headless browser of the browser tests.
WEB_TOOLS=(
  emscripten dpkg-dev chromium
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

want_sources=0
for arg in "$@"; do
  case "$arg" in
    --package) PACKAGES+=("${PACKAGE_TOOLS[@]}") ;;
    --web) PACKAGES+=("${WEB_TOOLS[@]}"); want_sources=1 ;;
    *) echo "setup: unknown option $arg (known: --package --web)" >&2; exit 2 ;;
  esac
done

# `apt-get source` needs a deb-src entry for the same suites the binaries come
# from; written once, beside the system's own list.
SOURCES_LIST=/etc/apt/sources.list.d/scoreboard-src.sources
sources_added=0
if [ "$want_sources" -eq 1 ] && ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "setup: adding the Debian source entry $SOURCES_LIST"
  printf '%s\n' \
    'Types: deb-src' \
    'URIs: http://deb.debian.org/debian' \
    'Suites: bookworm bookworm-updates' \
    'Components: main' \
    'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' \
    | $SUDO tee "$SOURCES_LIST" >/dev/null
  sources_added=1
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "$sources_added" -eq 1 ] && [ "${#missing[@]}" -eq 0 ]; then
  $SUDO apt-get update -qq
fi
if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "setup: all packages present"
fi

# With --web, the browser tests' driver too: puppeteer-core from npm (it drives
# the chromium above and downloads no browser), into a cache folder.
if [[ " $* " == *" --web "* ]]; then
  command -v npm >/dev/null || $SUDO apt-get install -y -qq --no-install-recommends npm
  echo "setup: puppeteer-core in $(bash "$(dirname "$0")/../tests/web/install-puppeteer.sh")"
fi
