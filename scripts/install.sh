#!/usr/bin/env bash
# Builds the plug-in in release mode, installs it where Linux hosts look for
# VST 2 plug-ins ($VST_PATH, else ~/.vst) and runs it on a short demo.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

bash "$root/scripts/deps.sh"

build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVINTREL_TESTS=OFF
cmake --build "$build" -j "$jobs"

shopt -s nullglob
plugins=("$build"/plugin/*/Vintrel2.so)
if [ ${#plugins[@]} -eq 0 ]; then
  echo "The build made no plug-in library." >&2
  exit 1
fi

# One folder per output configuration, so that a host lists all three:
# Vintrel2-s8m8 (8 stereo + 8 mono), Vintrel2-s32m0 (32 stereo),
# Vintrel2-s8m20 (8 stereo + 20 mono).
target=${VST_PATH:-$HOME/.vst}
for plugin in "${plugins[@]}"; do
  configuration=$(basename "$(dirname "$plugin")")
  folder="$target/Vintrel2-$configuration"
  mkdir -p "$folder"
  install -m 0755 "$plugin" "$folder/Vintrel2.so"
  echo "Installed $folder/Vintrel2.so"
done

# The demo: our own small host loads the installed 8 + 8 build, drives it
# through open, resume, a few blocks, suspend and close, and prints what it saw.
echo
"$build/tools/vintrel-host" "$target/Vintrel2-s8m8/Vintrel2.so"
