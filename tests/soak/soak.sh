#!/bin/sh
# Soak run: a seeded schedule of autoplay runs across the modes on one data folder, each with a
# drawn accuracy and ad outcome. Fails on a run that does not end cleanly (crash, sanitizer
# report, a broken profile invariant: the autoplay exits 3 then) and on a saved profile whose
# coins or stars leave what the counters show.
# Usage: soak.sh QUIZRACE DATA_DIR SEED LEAGUE_STAGES SURVIVAL_STAGES BONUS_STAGES TUTORIAL_STAGES
set -u
quizrace=$1
dir=$2
seed=$3
rm -rf "$dir"
mkdir -p "$dir"
# Frames of 1/20 s: the match's timings are in seconds of game time, so this only thins frames.
frame=0.05

# One line per run: mode, stages, accuracy, ads, seed; drawn from the soak's seed.
schedule=$(awk -v seed="$seed" -v l="$4" -v s="$5" -v b="$6" -v t="$7" 'BEGIN {
  srand(seed); split("watch skip unavailable mix", ads, " ");
  printf "leagues %d %.2f %s %d\n", l, 0.4 + 0.6 * rand(), ads[1 + int(4 * rand())], int(1e6 * rand());
  printf "survival %d %.2f %s %d\n", s, 0.5 + 0.5 * rand(), ads[1 + int(4 * rand())], int(1e6 * rand());
  printf "bonus %d %.2f %s %d\n", b, rand(), ads[1 + int(4 * rand())], int(1e6 * rand());
  printf "tutorial %d %.2f %s %d\n", t, rand(), ads[1 + int(4 * rand())], int(1e6 * rand());
}')

failed=0
echo "$schedule" | while read -r mode stages accuracy ads runseed; do
  [ "$stages" -gt 0 ] || continue
  echo "soak: $mode --stages $stages --accuracy $accuracy --ads $ads --seed $runseed"
  "$quizrace" --headless --autoplay "$mode" --stages "$stages" --accuracy "$accuracy" \
    --ads "$ads" --seed "$runseed" --frame-time "$frame" --data-dir "$dir" --log-level error \
    >"$dir/$mode.out" 2>"$dir/$mode.err"
  code=$?
  if [ "$code" -ne 0 ] || grep -q -E "Sanitizer|runtime error" "$dir/$mode.err"; then
    echo "soak: $mode run failed (exit $code)"
    cat "$dir/$mode.err"
    exit 1
  fi
  played=$(grep -c "\"event\":\"stage\",\"mode\":\"" "$dir/$mode.out")
  echo "soak: $mode: $played stage line(s)"
done || failed=1
[ "$failed" -eq 0 ] || exit 1

profile=$("$quizrace" profile show --data-dir "$dir" --log-level error) || {
  echo "soak: the saved profile does not load"
  exit 1
}
coins=$(echo "$profile" | sed -n 's/^  "coins": \(-\{0,1\}[0-9]*\),$/\1/p')
stars=$(echo "$profile" | sed -n 's/^  "stars": \(-\{0,1\}[0-9]*\),$/\1/p')
if [ -z "$coins" ] || [ -z "$stars" ] || [ "$coins" -lt 0 ] || [ "$coins" -gt 99999 ] ||
  [ "$stars" -lt 0 ] || [ "$stars" -gt 999 ]; then
  echo "soak: saved profile out of bounds: coins '$coins', stars '$stars'"
  exit 1
fi
echo "soak: done; profile coins $coins, stars $stars"
