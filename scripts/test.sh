#!/usr/bin/env bash
# Checks the C++ files' layout, then builds and runs the whole test suite:
#   1. the unit and integration tests under AddressSanitizer and
#      UndefinedBehaviorSanitizer, built by clang with the fuzzers'
#      coverage, so that the same build serves stage 5;
#   2. the tests where threads meet (the engine, threading and queues, the
#      sample pool and voice, the effects, the instrument, the librarian and
#      the GUI kit) under ThreadSanitizer;
#   3. Ardour's VST 2 scanner on the plug-in builds made without sanitizers;
#   4. the size-dependent unit tests and the three plug-ins in a 32-bit (i386)
#      build;
#   5. every fuzz target, side by side, for a bounded time from its seeds.
# The tests that need an X display (their suites are named X11...) run in
# stage 1 one at a time on a virtual X server (Xvfb) of their own, since they
# share its screen and pointer; every other run sees no display and they skip.
# FUZZ_SECONDS sets the time per target (default 20); JOBS the build jobs
# (default: one per core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cores=$(nproc)
jobs=${JOBS:-$cores}
# Compiled objects are cached by paths below this clone, so another clone of
# the same sources reuses them; the line tables then name the folder of the
# clone that compiled them first, which the sanitizers' reports do not need.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true

# Ardour brings the real host whose VST 2 scanner checks the plug-in builds;
# locales lets the tests build a decimal-comma locale to prove texts ignore it.
bash "$root/scripts/deps.sh" test ardour locales

# The virtual X server for the display tests, on the first free display
# number; it ends with this script however the script ends.
xvfb_pid=""
stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
}
trap stop_xvfb EXIT
start_xvfb() {
  local number
  for number in $(seq 90 199); do
    [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ] && continue
    # No auto-repeat (-r): a busy machine may hold up xdotool between a key's
    # press and release past the repeat delay, and the key would type twice.
    Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp -r >/dev/null 2>&1 &
    xvfb_pid=$!
    local tries
    for tries in $(seq 100); do
      [ -e "/tmp/.X11-unix/X$number" ] && { xvfb_display=":$number"; return 0; }
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    stop_xvfb
    xvfb_pid=""
  done
  echo "No free display for Xvfb." >&2
  return 1
}
unset DISPLAY

stage() {
  echo
  echo "== $* ($(date +%T))"
}

# The builds below are made for checking, not for shipping: line tables (-g1)
# are all a sanitizer's report or a crash's trace needs, and compile faster
# than full debug information; the builds without sanitizers are not optimised.
# The first build is lightly optimised (-O1, assertions on): it runs the whole
# suite and the fuzz targets, where unoptimised code would cost more time
# running than optimising costs building.
line_tables=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1)
checked_and_fuzzed=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1"
                    "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1" -DVINTREL_FUZZ=ON -DVINTREL_TESTS=ON)
unoptimised=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g0 -DCMAKE_C_FLAGS_DEBUG=-g0)

# A file laid out otherwise than .clang-format says fails the suite at once,
# before anything is built.
stage "Layout of the C++ files"
bash "$root/scripts/check-format.sh"

stage "Unit and integration tests under AddressSanitizer and UBSan"
build="$root/build/test"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja "${checked_and_fuzzed[@]}"
cmake --build "$build" -j "$jobs"
(cd "$build" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --output-on-failure -j "$cores" --timeout 600)
start_xvfb
(cd "$build" && DISPLAY="$xvfb_display" ASAN_OPTIONS=detect_leaks=1 \
    UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j 1 --timeout 600 -R '^X11' \
    --no-tests=error)
stop_xvfb
xvfb_pid=""

# Where threads meet: the engine's hand-overs between the audio thread and the
# others, the locks, timers and command queues (the framework tests), the
# sample voice playing while loaders replace and share zone data (the sources),
# the effects switched and fed beside the audio thread (the processors), and
# the instrument rendering while the host and its idle timer change it, and
# the librarian's engines of several instances sharing one kind's library,
# and the GUI kit's bitmaps and glyphs drawn by editors on several threads.
# This build holds only the test files that start or drive other threads
# (cmake/Vintrel.cmake says how they are found).
stage "Engine, threading, queue, sample pool, effect, instrument, librarian and GUI kit tests under ThreadSanitizer"
tsan_build="$root/build/tsan"
tsan_suites=(base_tests engine_tests sources_tests processors_tests instrument_tests librarian_tests gui_tests widgets_tests editor_tests)
cmake -S "$root" -B "$tsan_build" -G Ninja "${line_tables[@]}" -DVINTREL_TSAN=ON
cmake --build "$tsan_build" -j "$jobs" --target "${tsan_suites[@]}"
# A kernel that places programs with many bits of randomness can leave no room
# for the sanitizer's fixed memory map; setarch -R runs the tests without that.
no_random_layout=()
setarch "$(uname -m)" -R true 2>/dev/null && no_random_layout=(setarch "$(uname -m)" -R)
labels=$(IFS='|'; echo "^(${tsan_suites[*]})\$")
(cd "$tsan_build" &&
  TSAN_OPTIONS="suppressions=$root/tests/tsan_suppressions.txt halt_on_error=1 second_deadlock_stack=1" \
  "${no_random_layout[@]}" ctest --output-on-failure -j "$cores" --timeout 600 -L "$labels" \
    --no-tests=error)

# A real host's check: Ardour's VST 2 scanner must list each plug-in build.
# The scanner is not sanitized, so it loads builds made without sanitizers.
stage "Plug-in builds in a real host's scanner"
host_build="$root/build/hostcheck"
cmake -S "$root" -B "$host_build" -G Ninja "${unoptimised[@]}" -DVINTREL_TESTS=ON
cmake --build "$host_build" -j "$jobs" --target vintrel_plugins
(cd "$host_build" && ctest --output-on-failure -R '^host_check_' --no-tests=error)

# The 32-bit builds: the tests of what a pointer's or a long's size can change
# (the record layouts hosts read, stored files and chunks, sample decoding, the
# REX library's records, the settings store) once more, and each 32-bit plug-in
# loaded by a 32-bit build of our own host (the plug-in tests). The effect,
# instrument, librarian and GUI tests stay in the 64-bit stages above: running
# them here again would double the suite's time for code with no size-dependent
# records. Where the kernel starts no 32-bit programs, qemu's user-mode emulator
# runs them.
stage "Unit tests and plug-ins in the 32-bit (i386) build"
runs_32bit_programs() {
  local folder status=0
  folder=$(mktemp -d)
  printf 'int main() { return 0; }\n' >"$folder/probe.c"
  { gcc -m32 "$folder/probe.c" -o "$folder/probe" && "$folder/probe"; } >/dev/null 2>&1 || status=1
  rm -rf "$folder"
  return $status
}
emulator=()
if ! runs_32bit_programs; then
  bash "$root/scripts/deps.sh" test qemu-user
  emulator=(-DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v qemu-i386)")
  echo "This kernel starts no 32-bit programs: they run under qemu-i386."
fi
i386_build="$root/build/i386"
cmake -S "$root" -B "$i386_build" -G Ninja "${line_tables[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/i386.cmake" "${emulator[@]}" \
    -DVINTREL_SKIN_DATA="$host_build/gui/skin/skin_data.cpp"
i386_suites=(os_tests vst2_tests rex_tests base_tests engine_tests sources_tests plugin_tests)
cmake --build "$i386_build" -j "$jobs" --target vintrel_plugins "${i386_suites[@]}"
labels=$(IFS='|'; echo "^(${i386_suites[*]})\$")
(cd "$i386_build" && ctest --output-on-failure -j "$cores" --timeout 600 -L "$labels" \
    --no-tests=error)

stage "Fuzz targets of the first build, ${FUZZ_SECONDS:-20}s each, side by side"
bash "$root/scripts/fuzz.sh" "$build/fuzz" "${FUZZ_SECONDS:-20}"
