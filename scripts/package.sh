#!/usr/bin/env bash
# Sets up a fresh machine, builds the app in Release and writes the Debian
# package build-package/scoreboard_<version>_amd64.deb (binary, texts and
# sounds, desktop entry, icons, AppStream metadata, manual page).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh --package

# Debian's hardening flags (fortified functions, full RELRO, bind now).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DCMAKE_INSTALL_PREFIX=/usr -DSCOREBOARD_PACKAGE=ON -DSCOREBOARD_TESTS=OFF -DSCOREBOARD_BENCH=OFF >/dev/null
cmake --build build-package -j "$(nproc)"
(cd build-package && cpack -G DEB >/dev/null)
deb=$(ls build-package/scoreboard_*_amd64.deb)
echo "package: $deb"
