#!/usr/bin/env bash
# Checks that a real Linux VST 2 host accepts a plug-in build: Ardour's VST 2
# scanner must list it as an instrument with no audio inputs, the expected
# number of outputs and a MIDI input.
# Usage: ardour_scan_check.sh <scanner> <plug-in.so> <expected outputs>
set -euo pipefail
scanner=$1
plugin=$2
outputs=$3

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The scanner writes its cache under the user's folders: keep it in ours.
export HOME="$scratch" XDG_CACHE_HOME="$scratch/cache" XDG_CONFIG_HOME="$scratch/config"
libdir=$(dirname "$scanner")
log="$scratch/scan.log"
if ! LD_LIBRARY_PATH="$libdir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
     timeout 120 "$scanner" -v -f "$plugin" >"$log" 2>&1; then
  cat "$log"
  echo "FAIL: the scanner could not load $plugin"
  exit 1
fi

info=$(grep -o '<VST2Info [^>]*>' "$log" || true)
if [ -z "$info" ]; then
  cat "$log"
  echo "FAIL: the scanner listed no plug-in in $plugin"
  exit 1
fi
echo "$info"

expect() {
  if ! grep -q " $1=\"$2\"" <<<"$info"; then
    echo "FAIL: expected $1=\"$2\""
    exit 1
  fi
}
expect id 1266037873        # 'Kv4q'
expect name KQV
expect creator Morvask
expect category Instrument
expect is_instrument 1
expect n_inputs 0
expect n_outputs "$outputs"
expect n_midi_inputs 1
echo "PASS: Ardour's scanner lists $plugin as an instrument with $outputs outputs"
