#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build side by side (at most one per
# core), each for the same number of seconds, and fails on any finding with
# the target's log shown.
#   bash scripts/fuzz.sh build/test/fuzz [seconds]
# Each target starts from its committed seeds in fuzz/corpus/<target>/ (valid
# inputs, so that its time goes past the header checks; or another target's,
# as a table below says) plus what its earlier runs on this machine added to
# <fuzz folder>/corpus/<target>/. A new target with a seed folder of the
# same name needs no change here but for `readers` below. libFuzzer cuts
# every input to its longest seed (at most 1 MiB) unless told otherwise: a
# target whose seeds are longer names its input limit in the table below.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
targets_folder=${1:?usage: fuzz.sh <folder of *_fuzz programs> [seconds]}
seconds=${2:-20}
slots=$(nproc)

shopt -s nullglob
targets=("$targets_folder"/*_fuzz)
if [ ${#targets[@]} -eq 0 ]; then
  echo "No fuzz target in $targets_folder" >&2
  exit 1
fi

# The bank chunk target's seeds include a whole bank of the instrument
# (3.4 MB); it takes chunks up to the largest a bank may be, plus its entry byte.
# The URI-list target takes lists one byte past the largest a drop may carry.
declare -A max_len=([bank_chunk_fuzz]=4000001 [uri_list_fuzz]=1048577)
# A target that reads the same bytes as another target, straight through its
# reader, starts from that target's seeds.
declare -A seeds_of=([kit_layout_fuzz]=kit_file_fuzz [loop_layout_fuzz]=loop_file_fuzz
                     [xml_kit_text_fuzz]=xml_kit_fuzz [text_kit_line_fuzz]=text_kit_fuzz
                     [pad_file_fuzz]=program_file_fuzz [cache_file_read_fuzz]=cache_file_fuzz)
# A whole bank takes a few seconds of a sanitized build on a busy machine: its
# target gets more time per input than the rest before a slow input counts.
declare -A input_seconds=([bank_chunk_fuzz]=30)
# The targets that hand their bytes straight to a reader (no engine or
# instrument made per input: the context made once, the input held in memory)
# take thousands of inputs a second: they run half the time, which still gives
# each more inputs than a target through an opened instrument gets in the
# whole, and keep AddressSanitizer's quarantine of freed blocks to 16 MB, which
# still holds every block freed within an input: with the default 256 MB most
# of their time went to faulting in fresh pages. A new target of that kind
# joins them here.
readers=" aiff_file_fuzz bank_check_fuzz cache_file_fuzz cache_file_read_fuzz cache_line_fuzz
          d4t_file_fuzz groove_file_fuzz groove_name_fuzz host_events_fuzz host_opcodes_fuzz
          host_strings_fuzz kit_layout_fuzz loop_layout_fuzz module_file_fuzz pad_file_fuzz
          pad_map_settings_fuzz para_set_read_fuzz path_text_fuzz performance_set_fuzz
          png_bitmap_fuzz program_check_fuzz rex_file_fuzz sample_folders_fuzz settings_file_fuzz
          stored_sample_path_fuzz text_kit_line_fuzz tun_file_fuzz uri_list_fuzz wav_file_fuzz
          xml_kit_text_fuzz "
is_reader() { [[ $readers == *[[:space:]]$1[[:space:]]* ]]; }
# Options of libFuzzer's own for one target. Each input of the bank chunk
# target walks most of the instrument, so weighing every one of its tens of
# thousands of features per run (the entropic schedule) took about a fifth of
# its time: it runs on the plain schedule, which counts rare features only.
declare -A options=([bank_chunk_fuzz]="-entropic=0")

work="$targets_folder/corpus"
findings="$targets_folder/findings"
mkdir -p "$work" "$findings"
# Each target keeps to settings and data folders of its own, emptied first:
# what a target writes (a sample folder list, a settings value) must never
# reach the user's own folders, and content installed on the machine must
# never reach a target.
homes="$targets_folder/homes"
rm -rf "$homes"

# One target: its exit status goes to <name>.status beside its log.
run_target() {
  local target=$1 name seeds=() limit=() extra=() status=0 timeout
  name=$(basename "$target")
  local run_seconds=$seconds asan_options=""
  if is_reader "$name"; then
    run_seconds=$(((seconds + 1) / 2))
    asan_options=quarantine_size_mb=16
  fi
  if [ -n "${max_len[$name]:-}" ]; then limit=(-max_len="${max_len[$name]}"); fi
  if [ -n "${options[$name]:-}" ]; then read -r -a extra <<<"${options[$name]}"; fi
  timeout=${input_seconds[$name]:-10}
  mkdir -p "$work/$name"
  local seed_folder="$root/fuzz/corpus/${seeds_of[$name]:-$name}"
  if [ -d "$seed_folder" ]; then
    seeds=("$seed_folder")
  else
    echo "warning: $name has no seeds in $seed_folder and starts from nothing"
  fi
  local home="$homes/$name"
  mkdir -p "$home"
  XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_DATA_DIRS="$home/shared-data" \
      VINTREL_MACHINE_SETTINGS="$home/machine-settings" \
      LSAN_OPTIONS="suppressions=$root/tests/lsan_suppressions.txt" \
      ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}$asan_options" \
      "$target" -max_total_time="$run_seconds" -timeout="$timeout" -print_final_stats=0 "${limit[@]}" \
      "${extra[@]}" -artifact_prefix="$findings/$name-" "$work/$name" "${seeds[@]}" \
      >"$work/$name.log" 2>&1 || status=$?
  echo "$status" >"$work/$name.status"
}

echo "Fuzzing ${#targets[@]} targets for ${seconds}s each (a reader's own half that), $slots at a time"
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$slots" ]; do
    wait -n || true
  done
  rm -f "$work/$(basename "$target").status"
  run_target "$target" &
done
wait

failed=0
for target in "${targets[@]}"; do
  name=$(basename "$target")
  status=$(cat "$work/$name.status" 2>/dev/null || echo "none")
  if [ "$status" != 0 ]; then
    echo
    echo "---- $name (exit status $status), the end of its log:"
    tail -n 60 "$work/$name.log"
    echo "fuzz target $name found a fault; the input is in $findings/"
    failed=1
  else
    echo "$name: no finding ($(grep '^#[0-9]' "$work/$name.log" | tail -n 1))"
  fi
done
[ $failed -eq 0 ] || exit 1
echo "Fuzzing done: no finding"
