#!/usr/bin/env bash
# Builds the C libraries of the browser build (SDL2, SDL2_mixer, FreeType) to static wasm
# libraries from Debian's own sources, once, into build/web-deps/prefix. Emscripten's ports
# would download them at build time; Debian's source packages are the versions the desktop
# build links, so both builds stand on the same code. A second run finds the stamp and does
# nothing.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
root="$here/build/web-deps"
prefix="$root/prefix"
stamp="$prefix/.built-v1"
jobs="${JOBS:-$(nproc)}"

if [[ -f "$stamp" ]]; then
  exit 0
fi

command -v emcmake >/dev/null || { echo "web-deps: emcmake not found (tools/install-deps.sh deps/web-packages.txt)" >&2; exit 1; }
# emcc's optimiser needs Debian's acorn, which lives outside node's default search path.
export NODE_PATH=/usr/share/nodejs

mkdir -p "$root/src" "$root/apt/lists/partial" "$root/apt/cache/archives/partial" "$prefix"

# A private apt set-up that lists Debian's source packages: the machine's own apt
# configuration is read, never changed, and nothing here needs root.
sources="$root/apt/sources.list"
: >"$sources"
for f in /etc/apt/sources.list.d/*.sources; do
  [[ -f "$f" ]] || continue
  awk '
    /^Types:/ { next }
    /^URIs:/ { uri = $2 }
    /^Suites:/ { $1 = ""; suites = $0 }
    /^Components:/ { $1 = ""; comps = $0 }
    /^Signed-By:/ { key = $2 }
    /^$/ { if (uri != "") { n = split(suites, s, " "); for (i = 1; i <= n; i++) printf "deb-src [signed-by=%s] %s %s%s\n", key, uri, s[i], comps } uri = "" }
    END { if (uri != "") { n = split(suites, s, " "); for (i = 1; i <= n; i++) printf "deb-src [signed-by=%s] %s %s%s\n", key, uri, s[i], comps } }
  ' "$f" >>"$sources"
done
if [[ -f /etc/apt/sources.list ]]; then
  sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >>"$sources"
fi
apt_opts=(-o "Dir::Etc::SourceList=$sources" -o "Dir::Etc::SourceParts=/nonexistent"
          -o "Dir::State::Lists=$root/apt/lists" -o "Dir::Cache=$root/apt/cache"
          -o "Debug::NoLocking=1" -o "APT::Sandbox::User=$(id -un)")

echo "web-deps: fetching Debian's sources of SDL2, SDL2_mixer and FreeType"
apt-get "${apt_opts[@]}" -qq update
(cd "$root/src" && apt-get "${apt_opts[@]}" -qq source --only-source --download-only \
   libsdl2 libsdl2-mixer freetype >/dev/null)
# Unpack without the dpkg-source signature check's network access: the .dsc files were
# verified by apt against the archive's signed index.
(cd "$root/src" && for dsc in *.dsc; do
   dir="$(basename "$dsc" .dsc)"
   [[ -d "$dir.src" ]] || dpkg-source --no-check -x "$dsc" "$dir.src" >/dev/null
 done)

src_of() { ls -d "$root/src/$1"_*.src | head -n 1; }

build() {
  local name="$1" srcdir="$2"
  shift 2
  echo "web-deps: building $name"
  emcmake cmake -S "$srcdir" -B "$root/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" \
    >"$root/build-$name.log" 2>&1 || { tail -20 "$root/build-$name.log" >&2; exit 1; }
  cmake --build "$root/build-$name" -j "$jobs" >>"$root/build-$name.log" 2>&1 \
    && cmake --install "$root/build-$name" >>"$root/build-$name.log" 2>&1 \
    || { tail -20 "$root/build-$name.log" >&2; exit 1; }
}

build sdl2 "$(src_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build freetype "$(src_of freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build sdl2-mixer "$(src_of libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2"

touch "$stamp"
echo "web-deps: ready in $prefix"
