# The two set-up commands of the README. Both install what is missing first, so they work on a
# fresh Debian 12 machine.
#   make play   build the release preset and start the game
#   make test   build the dev preset (sanitizers) and run every test suite
JOBS ?= $(shell nproc)
PLAY_ARGS ?=

.PHONY: play test deps content build-release build-dev bench clean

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
	ctest --preset dev -j $(JOBS)

# Every benchmark, then one table of the headline figures with their goals (bench/headline.py).
bench: build-release
	cmake --build --preset release --target benchmarks -j $(JOBS)
	@for b in build/release/bench/*/bench_*; do echo "== $$b"; "$$b" || exit 1; done
	@python3 bench/headline.py build/release

clean:
	rm -rf build
