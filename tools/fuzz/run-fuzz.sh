#!/bin/sh
# Runs every fuzz target of a fuzz build at once for SECONDS each and prints, per target, the
# executions, the coverage (edges and features) and the failing inputs found.
# Usage: run-fuzz.sh BUILD_DIR SECONDS TARGET...
set -u
build=$1
seconds=$2
shift 2
root=$(cd "$(dirname "$0")/../.." && pwd)
for target in "$@"; do
  kept="$root/tests/fixtures/fuzz/$target"
  work="$build/corpus/$target"
  mkdir -p "$work" "$kept/crashes"
  case $target in
    save_file) dict="$root/fuzz/dicts/save_file.dict" ;;
    *) dict="$root/fuzz/dicts/json.dict" ;;
  esac
  # -rss_limit_mb: the readers must stay far below it; -timeout: a stall is a finding too.
  "$build/fuzz/fuzz_$target" "$work" "$kept/corpus" -dict="$dict" -max_total_time="$seconds" \
    -timeout=10 -rss_limit_mb=1024 -print_final_stats=1 \
    -artifact_prefix="$kept/crashes/" >"$build/fuzz-$target.log" 2>&1 &
done
wait
status=0
for target in "$@"; do
  log="$build/fuzz-$target.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  cov=$(grep -E "^#[0-9]+" "$log" | tail -n 1 | sed -n 's/.*cov: \([0-9]*\).*ft: \([0-9]*\).*corp: \([0-9/a-zA-Z]*\).*/\1 edges, \2 features, corpus \3/p')
  found=$(grep -c -E "^==[0-9]+==ERROR|^SUMMARY|deadly signal|Test unit written" "$log")
  echo "fuzz $target: ${runs:-?} executions in ${seconds} s; ${cov:-coverage ?}; $found finding line(s)"
  [ "$found" -eq 0 ] || { grep -E "ERROR|SUMMARY|Test unit written" "$log" | head -n 5; status=1; }
done
exit $status
