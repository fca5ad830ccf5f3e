#!/usr/bin/env bash
# Installs every Debian package that the build, the app and the tests need;
# with --package also what making and checking the Debian package needs.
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
if [ "${1:-}" = "--package" ]; then
  PACKAGES+=("${PACKAGE_TOOLS[@]}")
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "setup: all packages present"
fi
