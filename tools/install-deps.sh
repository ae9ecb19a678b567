#!/usr/bin/env bash
# Installs the Debian packages of a list (deps/debian-packages.txt unless one is named, e.g.
# deps/web-packages.txt) that are not installed yet.
# Runs apt-get as root, or through sudo otherwise. Does nothing when everything is present,
# so it is cheap to call before every build.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
list="${1:-$here/deps/debian-packages.txt}"

missing=()
while IFS= read -r line; do
  pkg="${line%%#*}"
  pkg="$(echo "$pkg" | tr -d '[:space:]')"
  [[ -z "$pkg" ]] && continue
  if [[ "$line" =~ \[if-missing:([a-zA-Z0-9_.-]+)\] ]] && command -v "${BASH_REMATCH[1]}" >/dev/null; then
    continue
  fi
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done <"$list"

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo=""
if [[ "$(id -u)" != 0 ]]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
