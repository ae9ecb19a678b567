#!/usr/bin/env bash
# Times `.ci/run` on a clean clone of this repository's committed HEAD, on two cores, and keeps
# the seconds in build/ci-time.txt for the headline table (bench/headline.py).
#   [QR_CI_CORES=0,1] bench/ci-time.sh
# On a shared machine, pick two cores the others leave alone.
# The clone shares no build folder; the compiler cache is used only when the caller's
# environment sets one up (CI machines start without it).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
clone=$(mktemp -d)
trap 'rm -rf "$clone"' EXIT
git clone -q "$root" "$clone/quizrace"
commit=$(git -C "$clone/quizrace" rev-parse --short HEAD)
# The picture set and the rasterised pictures come from set-up; reuse this checkout's so the
# clone fetches nothing (CI's own npm step is not what is timed here).
if [ -d "$root/build/content" ]; then
  mkdir -p "$clone/quizrace/build" && cp -r "$root/build/content" "$clone/quizrace/build/"
fi
if [ -d "$root/tools/content/node_modules" ]; then
  cp -r "$root/tools/content/node_modules" "$clone/quizrace/tools/content/"
fi
# Without the picture set's npm folder, time what `make test` runs after set-up: configure, build
# and every test with .ci/run's test processes, one more than the cores (set-up itself is package
# checks and, on a fresh machine, the npm download).
steps=.ci/run
if [ ! -d "$clone/quizrace/tools/content/node_modules" ]; then
  steps="cmake --preset dev && cmake --build --preset dev -j 2 && ctest --preset dev -j 3"
fi
start=$(date +%s)
(cd "$clone/quizrace" && env -u CMAKE_CXX_COMPILER_LAUNCHER JOBS=2 \
  taskset -c "${QR_CI_CORES:-0,1}" bash -c "$steps")
end=$(date +%s)
mkdir -p "$root/build"
echo "$((end - start)) seconds, $(date -u +%FT%TZ), $commit, $steps" \
  >"$root/build/ci-time.txt"
cat "$root/build/ci-time.txt"
