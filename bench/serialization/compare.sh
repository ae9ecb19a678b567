#!/usr/bin/env bash
# Writes and reads one save record with our code and with Mono's BinaryFormatter in one run and
# prints both and the ratio. compare.sh <serialization_bench> <mono> <SaveTiming.exe>
set -euo pipefail
bench=$1 mono=$2 timing=$3

mono_out=$("$mono" "$timing")
mono_write=$(sed -n 's/^mono_write_us=//p' <<<"$mono_out")
mono_read=$(sed -n 's/^mono_read_us=//p' <<<"$mono_out")

# CSV columns: name,iterations,real_time,cpu_time,time_unit,...
ours=$("$bench" --benchmark_format=csv --benchmark_time_unit=ns \
  --benchmark_filter='BM_(Write|Read)SaveRecord$' 2>/dev/null)
ours_write=$(awk -F, '$1=="\"BM_WriteSaveRecord\"" {print $3 / 1000}' <<<"$ours")
ours_read=$(awk -F, '$1=="\"BM_ReadSaveRecord\"" {print $3 / 1000}' <<<"$ours")

awk -v mw="$mono_write" -v mr="$mono_read" -v ow="$ours_write" -v orr="$ours_read" 'BEGIN {
  printf "save record   ours (us)   Mono (us)   Mono / ours\n"
  printf "write         %9.3f   %9.2f   %10.1fx\n", ow, mw, mw / ow
  printf "read          %9.3f   %9.2f   %10.1fx\n", orr, mr, mr / orr
}'
