#!/usr/bin/env bash
# Builds and runs the whole test suite: the unit and integration tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, then every fuzz target for a
# bounded time. FUZZ_SECONDS sets the time per target (default 20).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

# Ardour brings the real host whose VST 2 scanner checks the plug-in builds;
# locales lets the tests build a decimal-comma locale to prove texts ignore it.
bash "$root/scripts/deps.sh" ardour locales

build="$root/build/test"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVINTREL_SANITIZE=ON
cmake --build "$build" -j "$jobs"
(cd "$build" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j "$jobs" --timeout 600)

# A real host's check: Ardour's VST 2 scanner must list each plug-in build.
# The scanner is not sanitized, so it loads builds made without sanitizers.
host_build="$root/build/hostcheck"
cmake -S "$root" -B "$host_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVINTREL_TESTS=ON
cmake --build "$host_build" -j "$jobs" --target vintrel_plugins
(cd "$host_build" && ctest --output-on-failure -R '^host_check_' --no-tests=error)

fuzz_build="$root/build/fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz_build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVINTREL_FUZZ=ON -DVINTREL_TESTS=OFF
cmake --build "$fuzz_build" -j "$jobs"
seconds=${FUZZ_SECONDS:-20}
shopt -s nullglob
for target in "$fuzz_build"/fuzz/*_fuzz; do
  corpus="$fuzz_build/corpus/$(basename "$target")"
  mkdir -p "$corpus"
  echo "Fuzzing $(basename "$target") for ${seconds}s"
  "$target" -max_total_time="$seconds" -print_final_stats=0 "$corpus" 2>"$corpus.log" \
    || { tail -n 60 "$corpus.log"; echo "fuzz target $(basename "$target") found a fault"; exit 1; }
done
echo "Fuzzing done: no finding"
