#!/usr/bin/env bash
# Sets up a fresh machine, builds the app and runs it; any arguments go to
# the app (for example --headless --frames 3, or --data-dir DIR).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target scoreboard
exec ./build/src/scoreboard "$@"
