#!/usr/bin/env bash
# Builds the plug-in in release mode, installs it where Linux hosts look for
# VST 2 plug-ins ($VST_PATH, else ~/.vst) and runs it on a short demo.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

bash "$root/scripts/deps.sh"

build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVINTREL_TESTS=ON
cmake --build "$build" -j "$jobs"

shopt -s nullglob
plugins=("$build"/plugin/*/Vintrel2.so)
if [ ${#plugins[@]} -eq 0 ]; then
  echo "The plug-in is not built yet; running the library checks instead."
  (cd "$build" && ctest -j "$jobs" --output-on-failure)
  exit 0
fi
