#!/bin/sh
# Fills the build's picture folder from the pinned Twemoji set (tools/content/package-lock.json).
#   tools/content/setup.sh [PICTURE_DIR]     default: <repo>/build/content/pictures
# Installs the set with npm ci when node_modules is missing or older than the lock file, then
# makes only the pictures whose recipe or source changed; prints nothing when there is no work.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${1:-"$root/build/content/pictures"}

for tool in node npm rsvg-convert pngquant xargs; do
  command -v "$tool" >/dev/null 2>&1 || {
    echo "content: $tool is missing (run tools/install-deps.sh)" >&2
    exit 1
  }
done

stamp="$here/node_modules/.package-lock.json"
if [ ! -f "$stamp" ] || [ "$here/package-lock.json" -nt "$stamp" ] || [ ! -d "$here/node_modules/@twemoji/svg" ]; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  touch "$stamp"
fi

mkdir -p "$out"
exec node "$here/make-pictures.mjs" "$root/content/pictures.json" "$here/node_modules/@twemoji/svg" "$out"
