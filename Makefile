# The suite's commands. `make run` and `make test` install what is missing,
# build into build/ and either run the seven programs or pass every test.
# The builds are the configure presets of CMakePresets.json.

JOBS := $(shell nproc 2>/dev/null || echo 2)

.PHONY: all setup build build-sanitize build-tidy test test-fresh run bench package web serve \
        format format-check tidy update-golden clean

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
# then in the build that users run (with the valgrind memory check, the
# package, the galleries on each SDL 1.2 the system has, and the pages of
# the browser build in Chromium); CTest's summary closes each. The sources
# must be formatted and clean under clang-tidy.
test: setup format-check tidy build-sanitize web
	@cmake --preset ci >/dev/null
	@cmake --build --preset ci -j $(JOBS)
	@sh scripts/fetch_sdl12_compat.sh build/sdl12-compat
	@sh scripts/browser_client.sh build/browser-test
	@echo "== tests, sanitizer build (build/sanitize) =="
	@ctest --preset sanitize -j $(JOBS)
	@echo "== tests, release build (build) =="
	@ctest --preset ci -j $(JOBS)

run: build
	@sh scripts/run.sh build

# The kernel beside raw loops of the same steps, interleaved in one run, then
# list_lyndon against an empty C program.
bench: build
	@sh bench/run.sh build

# A Debian package of the seven programs, in build/.
package: build
	@cd build && cpack -G DEB

# The README's two commands on brand-new minimal Debian 12 and 13 systems
# (needs root; build/fresh/ keeps the base images and the logs).
test-fresh: setup package
	@sh scripts/test_fresh.sh

# The seven programs in the browser: WebAssembly and pages in build/web/,
# served on this machine only.
PORT ?= 8000
web: setup
	@sh scripts/web.sh

serve: web
	@echo "Serving build/web/ at http://127.0.0.1:$(PORT)/ (Ctrl-C ends it)"
	@python3 -m http.server $(PORT) --bind 127.0.0.1 --directory build/web

# After a deliberate change of picture: rewrites the golden pictures from the
# current build (and the README's copies), says which changed; review them by
# eye before committing. make test never runs this.
update-golden: build
	@sh scripts/update_golden.sh build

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
