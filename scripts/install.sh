#!/usr/bin/env bash
# Builds the plug-in in release mode, 64-bit and 32-bit (i386), installs both
# where Linux hosts look for VST 2 plug-ins, writes the project's start-up
# content (kit, groove) where every instance finds it, and plays two demos on
# the 64-bit build: the first sound and the start-up groove.
#
# Run by a user (or with --user): plug-ins into $VST_PATH (else ~/.vst),
# content into $XDG_DATA_HOME/Morvask/KQV (else ~/.local/share/Morvask/KQV).
# Run as root (or with --system): plug-ins into /usr/local/lib/vst ($VST_PATH
# still overrides), content into /usr/local/share/Morvask/KQV, so every user's
# host finds both. No content-root setting is written: instances find the
# content by itself. --help lists the options (a staging tree among them).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}

usage() {
  cat <<'TEXT'
usage: install.sh [--dry-run] [--user | --system] [--from BUILD] [--help]

  --dry-run     print where the plug-ins and the content go, and stop
  --user        install for this user only, even as root: plug-ins into
                $VST_PATH (else ~/.vst), content into
                $XDG_DATA_HOME/Morvask/KQV (else ~/.local/share/Morvask/KQV)
  --system      install for every user (what running as root does): plug-ins
                into /usr/local/lib/vst ($VST_PATH still overrides), content
                into /usr/local/share/Morvask/KQV
  --from BUILD  install the 64-bit plug-ins and the content of an existing
                build folder: no packages, no builds, no demos
  --help        this text

DESTDIR, when set, is put before every place installed to (a staging tree, as
packagers use), and no demos are played: DESTDIR=/tmp/stage install.sh
--system --from build/release puts the plug-ins into
/tmp/stage/usr/local/lib/vst.
TEXT
}

system=false
dry_run=false
from=""
[ "$(id -u)" -eq 0 ] && system=true
while [ $# -gt 0 ]; do
  case "$1" in
    --dry-run) dry_run=true ;;
    --user) system=false ;;
    --system) system=true ;;
    --from)
      [ $# -ge 2 ] || { usage >&2; exit 2; }
      from=$(cd "$2" && pwd)
      shift
      ;;
    --help) usage; exit 0 ;;
    *) usage >&2; exit 2 ;;
  esac
  shift
done

if $system; then
  target=${VST_PATH:-/usr/local/lib/vst}
  content=/usr/local/share/Morvask/KQV
else
  target=${VST_PATH:-$HOME/.vst}
  data_home=${XDG_DATA_HOME:-}
  # A relative entry is ignored, as the instance ignores it.
  [ "${data_home:0:1}" = / ] || data_home=$HOME/.local/share
  content=$data_home/Morvask/KQV
fi
target=${DESTDIR:-}$target
content=${DESTDIR:-}$content
if $dry_run; then
  echo "plug-ins: $target"
  echo "content: $content"
  exit 0
fi

build_all() {
  bash "$root/scripts/deps.sh" release
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVINTREL_TESTS=OFF
  cmake --build "$build" -j "$jobs"
  # The 32-bit build takes the skin the 64-bit build drew: it runs nothing it
  # built, so it builds on a kernel that starts no 32-bit programs too.
  cmake -S "$root" -B "$build_i386" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVINTREL_TESTS=OFF \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i386.cmake" \
      -DVINTREL_SKIN_DATA="$build/gui/skin/skin_data.cpp"
  cmake --build "$build_i386" -j "$jobs" --target vintrel_plugins
}

if [ -n "$from" ]; then
  build=$from
  build_i386=""
else
  build="$root/build/release"
  build_i386="$root/build/release-i386"
  build_all
fi

# One folder per output configuration and architecture, so that a host lists
# them all and a host of either kind finds its own: Vintrel2-s8m8 (8 stereo +
# 8 mono), Vintrel2-s32m0 (32 stereo), Vintrel2-s8m20 (8 stereo + 20 mono),
# and the same with -i386 for the 32-bit builds.
install_plugins() {
  local from=$1 suffix=$2 plugin configuration folder
  local plugins=("$from"/plugin/*/Vintrel2.so)
  if [ ! -e "${plugins[0]}" ]; then
    echo "The build in $from made no plug-in library." >&2
    exit 1
  fi
  for plugin in "${plugins[@]}"; do
    configuration=$(basename "$(dirname "$plugin")")
    folder="$target/Vintrel2-$configuration$suffix"
    mkdir -p "$folder"
    install -m 0755 "$plugin" "$folder/Vintrel2.so"
    echo "Installed $folder/Vintrel2.so"
  done
}
install_plugins "$build" ""
[ -z "$build_i386" ] || install_plugins "$build_i386" "-i386"

# The start-up content, written by the instrument's own savers straight into
# its place; files already there as they would be written stay, and a file
# changed since (the user's own edit) is kept and reported.
mkdir -p "$content"
if "$build/tools/vintrel-content" "$content" >/dev/null; then
  echo "Installed the start-up content in $content"
else
  echo "The start-up content in $content was kept as it is (see above)." >&2
fi
# A build given or a staging tree: the demos are left out (a staged plug-in
# is not where the instance finds its content).
[ -z "$from" ] && [ -z "${DESTDIR:-}" ] || exit 0

# Plays a WAV file where a player and a sound device answer, never for long.
play() {
  if command -v aplay >/dev/null 2>&1; then
    timeout 15 aplay -q "$1" </dev/null 2>/dev/null || echo "(not played: no sound device answered)"
  else
    echo "(not played: no player, aplay, is installed)"
  fi
}

# The demos: our own small host loads the installed 8 + 8 build, drives it
# through open, resume, a few blocks, suspend and close, and prints what it
# saw; then it gives pad 0 a sample, plays it four times and writes what the
# first stereo output carried to a WAV file; then it restores the start-up
# content's demo project (the start-up kit, the groove in loop slot 0) and
# plays four bars of the groove with its transport running. Each WAV's place,
# peak and RMS are printed, and it is played.
echo
"$build/tools/vintrel-host" "$target/Vintrel2-s8m8/Vintrel2.so"
echo
demo="$build/first-sound.wav"
"$build/tools/vintrel-host" "$target/Vintrel2-s8m8/Vintrel2.so" --first-sound "$demo"
play "$demo"
echo
project="$build/starter-demo.fxb"
groove="$build/groove.wav"
if "$build/tools/vintrel-content" "$content" --demo "$project" >/dev/null; then
  "$build/tools/vintrel-host" "$target/Vintrel2-s8m8/Vintrel2.so" --groove "$groove" "$project"
  play "$groove"
else
  echo "(no groove demo: the start-up content in $content differs from the project's)" >&2
fi
