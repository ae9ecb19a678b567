# The two set-up commands of the README. Both install what is missing first, so they work on a
# fresh Debian 12 machine.
#   make play   build the release preset and start the game
#   make test   build the dev preset (sanitizers) and run every test suite
# Long runs of the save path and the game (see the README):
#   make fuzz SECONDS=N        each libFuzzer target for N seconds, all at once (clang)
#   make crash-test KILLS=N    the autoplay killed with -9 N times on one data folder
#   make soak STAGES=N         N stages over every mode, several runs at once, one summary
JOBS ?= $(shell nproc)
# Test processes at once; the tests wait on their disk flushes and process starts, so CI runs one
# more than it has cores.
TEST_JOBS ?= $(JOBS)
PLAY_ARGS ?=
SECONDS ?= 60
KILLS ?= 1000
STAGES ?= 10000
SOAK_JOBS ?= 3
FUZZ_TARGETS := save_file content_table scene_settings remote_config

.PHONY: play test deps content build-release build-dev bench clean web serve-web test-web \
        fuzz build-fuzz crash-test soak

deps:
	@tools/install-deps.sh

# Pictures are rasterised from the pinned picture set into the build's content folder.
content: deps
	@if [ -x tools/content/setup.sh ]; then tools/content/setup.sh; fi

build-release: deps content
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

build-dev: deps content
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)

play: build-release
	./build/release/quizrace $(PLAY_ARGS)

test: build-dev
	ctest --preset dev -j $(TEST_JOBS)

# Every benchmark, then one table of the headline figures with their goals (bench/headline.py).
bench: build-release
	cmake --build --preset release --target benchmarks -j $(JOBS)
	@for b in build/release/bench/*/bench_*; do echo "== $$b"; "$$b" || exit 1; done
	@python3 bench/headline.py build/release

# The browser build: build/web/index.html with its .js, .wasm and .data. Its C libraries are
# built once from Debian's sources into build/web-deps (a second run does nothing).
web: deps content
	@tools/install-deps.sh deps/web-packages.txt
	@JOBS=$(JOBS) tools/web/build-deps.sh
	emcmake cmake --preset web
	cmake --build --preset web -j $(JOBS)

# Serves the page on 127.0.0.1:8000 for this machine's browser; HOST=0.0.0.0 opens it to a phone
# on the same network (everyone on that network can then load it).
PORT ?= 8000
HOST ?= 127.0.0.1
serve-web: web
	python3 -m http.server $(PORT) --bind $(HOST) --directory build/web

# Plays the page in headless Chromium at a phone's size; screenshots in build/web/test-shots.
test-web: web
	node tools/web/test-web.mjs build/web build/web/test-shots

# The fuzz build: clang with libFuzzer, the address and undefined-behaviour sanitizers. Each target
# starts from its kept inputs (tests/fixtures/fuzz/<target>/) and grows a work corpus in
# build/fuzz/corpus/<target>; a failing input is written to tests/fixtures/fuzz/<target>/crashes/,
# where `make test` replays it from then on.
build-fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only" -DQR_FUZZ=ON -DQR_BUILD_TESTS=OFF
	cmake --build build/fuzz -j $(JOBS) $(addprefix --target fuzz_,$(FUZZ_TARGETS))

fuzz: build-fuzz
	@tools/fuzz/run-fuzz.sh build/fuzz $(SECONDS) $(FUZZ_TARGETS)

crash-test: build-release
	python3 tools/crash/crash_test.py build/release/quizrace $(KILLS)

soak: build-release
	python3 tools/soak/soak.py build/release/quizrace $(STAGES) --jobs $(SOAK_JOBS)

clean:
	rm -rf build
