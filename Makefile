# The suite's commands. `make run` and `make test` install what is missing,
# build into build/ and either run the seven programs or pass every test.
# The builds are the configure presets of CMakePresets.json.

JOBS := $(shell nproc 2>/dev/null || echo 2)

.PHONY: all setup build build-sanitize build-tidy test run bench package format format-check tidy clean

all: build

setup:
	@sh scripts/setup.sh

build: setup
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

build-sanitize: setup
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)

# Every test, first under AddressSanitizer and UndefinedBehaviorSanitizer,
# then in the build that users run (with the valgrind memory check and the
# galleries on sdl12-compat as well); CTest's summary closes each. The
# sources must be formatted and clean under clang-tidy.
test: setup format-check tidy build-sanitize
	@cmake --preset ci >/dev/null
	@cmake --build --preset ci -j $(JOBS)
	@sh scripts/fetch_sdl12_compat.sh build/sdl12-compat
	@echo "== tests, sanitizer build (build/sanitize) =="
	@ctest --preset sanitize -j $(JOBS)
	@echo "== tests, release build (build) =="
	@ctest --preset ci -j $(JOBS)

run: build
	@sh scripts/run.sh build

bench: build
	@build/bench/words_bench

# A Debian package of the seven programs, in build/.
package: build
	@cd build && cpack -G DEB

SOURCES := $(shell git ls-files '*.cpp' '*.hpp' 2>/dev/null)

format:
	@clang-format -i $(SOURCES)

format-check: setup
	@clang-format --dry-run --Werror $(SOURCES)

tidy: setup
	@cmake --preset tidy >/dev/null
	@cmake --build --preset tidy -j $(JOBS)

clean:
	rm -rf build
