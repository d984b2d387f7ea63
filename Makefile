# The two commands: `make run` plays the game, `make test` runs every test.
PRESET_TEST ?= $(if $(CI),ci,debug-asan)
ARGS ?=
# Sanitizer builds of the test files take up to ~2 GB each: bound the parallel jobs by memory too.
JOBS ?= $(shell cores=$$(nproc); mem=$$(awk '/MemTotal/ {print int($$2 / 2097152)}' /proc/meminfo); \
          [ "$$mem" -lt 1 ] && mem=1; [ "$$mem" -lt "$$cores" ] && echo $$mem || echo $$cores)

.PHONY: run test deps build-release bench fuzz clean

deps:
	bash scripts/setup-deps

build-release: deps
	cmake --preset release
	cmake --build --preset release --target kestrava -j $(JOBS)

run: build-release
	./build/release/src/kestrava $(ARGS)

test: deps
	cmake --preset $(PRESET_TEST)
	cmake --build --preset $(PRESET_TEST) -j $(JOBS)
	ctest --preset $(PRESET_TEST)

bench: deps
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)
	for b in build/bench/bench/bench_*; do $$b; done

# The libFuzzer targets (clang), each run for FUZZ_SECONDS over its seed corpus; not part of `make test`.
FUZZ_SECONDS ?= 60
fuzz:
	bash scripts/setup-deps fuzz
	JOBS=$(JOBS) bash scripts/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build
