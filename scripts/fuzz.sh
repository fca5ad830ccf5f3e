#!/usr/bin/env bash
# Builds every fuzz driver (each folder fuzz/<name>/ makes fuzz_<name>) under
# AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer, and runs
# each with the same flags, one after another; stops at the first fault.
#
#   scripts/fuzz.sh [RUNS [SEED]]      default 1000000 runs, seed 1
#
# FUZZ_RUNS and FUZZ_SEED may be given instead of the arguments;
# FUZZ_BUILD_DIR names the sanitizer build (default build-asan).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-${FUZZ_RUNS:-1000000}}
seed=${2:-${FUZZ_SEED:-1}}
dir=${FUZZ_BUILD_DIR:-build-asan}

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSCOREBOARD_SANITIZE=ON \
  -DSCOREBOARD_BENCH=OFF >/dev/null
cmake --build "$dir" -j "$(nproc)" --target fuzz_all

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for folder in fuzz/*/; do
  name=$(basename "$folder")
  [ -f "$folder/CMakeLists.txt" ] || continue
  echo "== fuzz_$name --runs $runs --seed $seed"
  start=$(date +%s)
  "$dir/fuzz/bin/fuzz_$name" --runs "$runs" --seed "$seed"
  echo "== fuzz_$name: $(( $(date +%s) - start )) s"
done
