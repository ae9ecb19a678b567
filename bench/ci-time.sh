#!/usr/bin/env bash
# Times `.ci/run` on a clean clone of this repository's committed HEAD, on two cores, and keeps
# the seconds in build/ci-time.txt for the headline table (bench/headline.py).
#   bench/ci-time.sh
# The clone shares no build folder; the compiler cache is used only when the caller's
# environment sets one up (CI machines start without it).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
clone=$(mktemp -d)
trap 'rm -rf "$clone"' EXIT
git clone -q "$root" "$clone/quizrace"
# The rasterised pictures come from set-up; reuse this checkout's so the clone does not fetch them.
if [ -d "$root/build/content" ]; then
  mkdir -p "$clone/quizrace/build" && cp -r "$root/build/content" "$clone/quizrace/build/"
fi
start=$(date +%s)
(cd "$clone/quizrace" && JOBS=2 taskset -c 0,1 .ci/run)
end=$(date +%s)
mkdir -p "$root/build"
echo "$((end - start)) seconds, $(date -u +%FT%TZ), $(git -C "$root" rev-parse --short HEAD)" \
  >"$root/build/ci-time.txt"
cat "$root/build/ci-time.txt"
