# The two commands: `make run` plays the game, `make test` runs every test.
PRESET_TEST ?= $(if $(CI),ci,debug-asan)
ARGS ?=

.PHONY: run test deps build-release bench clean

deps:
	bash scripts/setup-deps

build-release: deps
	cmake --preset release
	cmake --build --preset release --target kestrava

run: build-release
	./build/release/src/kestrava $(ARGS)

test: deps
	cmake --preset $(PRESET_TEST)
	cmake --build --preset $(PRESET_TEST)
	ctest --preset $(PRESET_TEST)

bench: deps
	cmake --preset bench
	cmake --build --preset bench
	for b in build/bench/bench/bench_*; do $$b; done

clean:
	rm -rf build
