#!/usr/bin/env bash
# Writes and reads one save record with our code and with Mono's BinaryFormatter and prints both
# and the ratio. compare.sh <serialization_bench> <mono> <SaveTiming.exe> [rounds, default 3]
#
# Both sides are measured alike: in their own process, after a warm-up, start-up excluded, each
# the median of five timed blocks; and on the same cores (the caller's affinity, e.g. taskset).
# The rounds alternate Mono and ours, so that a change in the machine's load falls on both, and
# each side's figure is the median of its rounds.
#   write  SaveData to bytes (SaveDataCodec::Encode), as Serialize goes from the object
#   read   bytes to SaveData (SaveDataCodec::Decode), as Deserialize gives the object
# The format layer alone (NrbfRecord to bytes and back) is shown below them for reference.
set -euo pipefail
bench=$1 mono=$2 timing=$3 rounds=${4:-3}

median() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

declare -A runs
for ((round = 0; round < rounds; round++)); do
  mono_out=$("$mono" "$timing" 20000 5)
  runs[mono_write]+="$(sed -n 's/^mono_write_us=//p' <<<"$mono_out") "
  runs[mono_read]+="$(sed -n 's/^mono_read_us=//p' <<<"$mono_out") "
  # CSV columns: name,iterations,real_time,cpu_time,time_unit,...; microseconds per operation.
  ours=$("$bench" --benchmark_format=csv --benchmark_time_unit=ns --benchmark_min_time=0.1 \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_filter='BM_(EncodeSaveData|DecodeSaveData|WriteSaveRecord|ReadSaveRecord)$' \
    2>/dev/null)
  for name in EncodeSaveData DecodeSaveData WriteSaveRecord ReadSaveRecord; do
    runs[$name]+="$(awk -F, -v n="\"BM_${name}_median\"" '$1 == n {print $3 / 1000}' \
      <<<"$ours") "
  done
done

declare -A us
for key in "${!runs[@]}"; do
  us[$key]=$(tr ' ' '\n' <<<"${runs[$key]}" | grep . | median)
done

awk -v mw="${us[mono_write]}" -v mr="${us[mono_read]}" -v ew="${us[EncodeSaveData]}" \
  -v dr="${us[DecodeSaveData]}" -v rw="${us[WriteSaveRecord]}" -v rr="${us[ReadSaveRecord]}" \
  -v n="$rounds" 'BEGIN {
  printf "save record   ours (us)   Mono (us)   Mono / ours   (median of %d rounds)\n", n
  printf "write         %9.3f   %9.2f   %10.1fx\n", ew, mw, mw / ew
  printf "read          %9.3f   %9.2f   %10.1fx\n", dr, mr, mr / dr
  printf "format layer alone, NrbfRecord to bytes and back:\n"
  printf "  record write %8.3f   %9.2f   %10.1fx\n", rw, mw, mw / rw
  printf "  record read  %8.3f   %9.2f   %10.1fx\n", rr, mr, mr / rr
}'
