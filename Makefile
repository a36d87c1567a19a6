# The suite's commands. `make run` and `make test` install what is missing,
# build into build/ (a folder for each build, BUILD below) and either run the
# programs or pass every test;
# each command installs only what it uses (scripts/setup.sh). The builds are
# the configure presets of CMakePresets.json. `make help` lists them all.

JOBS := $(shell nproc 2>/dev/null || echo 2)

# The presets' build folders (CMakePresets.json): the default build, as users
# run it, in build/, and each other preset in a folder of its own below it,
# so that no two share a cache or objects.
BUILD := build
CI_BUILD := $(BUILD)/ci

.PHONY: all help build build-sanitize build-tidy test test-lighthouse test-platform test-fresh run bench package rpm dist \
        web serve \
        format format-check tidy update-golden clean

# Configures preset $(1), showing CMake's errors as they are. (A build folder
# that another generator made is CMake's error too: make clean, or another
# folder, is the user's choice, not one made behind their back.)
configure = cmake --preset $(1) >/dev/null

all: build
	@echo "Built into build/. Next: make run shows the programs, make test tests them (make help: all commands)."

help:
	@echo "make run        build and run every program (without a display, on a virtual one)"
	@echo "make test       build and pass every test: sanitizers, real windows, memory, package, browser"
	@echo "make build      build the programs and the tests into build/ (plain make does this)"
	@echo "make web        every program as a web page in build/web/; make serve shows them"
	@echo "make bench      the benchmarks"
	@echo "make package    the Debian package, hardened and reproducible, in build/"
	@echo "make rpm        the RPMs, binary and source, of make dist's tarball, in build/"
	@echo "make dist       the release tarball of the last commit, the same bytes every time, in build/"
	@echo "make test-lighthouse  Lighthouse's audit of the pages, in Chromium"
	@echo "make test-platform  what can differ from one system to another: build, outputs, pictures, package"
	@echo "make test-fresh make run and make test on brand-new Debian systems (needs root)"
	@echo "make format, make format-check, make tidy, make update-golden, make clean"
	@echo "Each command installs the Debian packages it needs, through sudo when not root."

build:
	@sh scripts/setup.sh build $(BUILD)
	@$(call configure,default)
	@cmake --build --preset default -j $(JOBS)

build-sanitize:
	@$(call configure,sanitize)
	@cmake --build --preset sanitize -j $(JOBS)

# Every program, and only what their run needs.
run:
	@sh scripts/setup.sh run $(BUILD)
	@$(call configure,default)
	@cmake --build --preset default -j $(JOBS) --target programs_for_run
	@sh scripts/run.sh $(BUILD)

# What make test and make test-lighthouse test in: the browser build's pages
# (where there is Emscripten), the release build and the browser tests'
# client (where there is npm).
define build_ci_and_pages
@if command -v emcc >/dev/null; then sh scripts/web.sh $(BUILD); else echo "No Emscripten here: no browser build"; fi
@$(call configure,ci)
@cmake --build --preset ci -j $(JOBS)
@if command -v npm >/dev/null; then sh scripts/browser_client.sh $(CI_BUILD)/browser-test; fi
endef
REQUIRE_PARTS = NECKLACES_REQUIRE_PARTS=1 NECKLACES_NOT_PACKAGED="$$(cat $(BUILD)/not-packaged.txt)"

# Every test, first under AddressSanitizer and UndefinedBehaviorSanitizer,
# then in the build that users run (with the valgrind memory check, the
# package, the galleries on each SDL 1.2 the system has, and the pages of
# the browser build in Chromium and Firefox ESR); CTest's summary closes
# each (Lighthouse's audit of the pages is make test-lighthouse's, below).
# The sources must be formatted and clean under clang-tidy. Every part
# a test needs is there (NECKLACES_REQUIRE_PARTS), but those this system does
# not package.
test:
	@sh scripts/setup.sh test $(BUILD)
	@$(MAKE) --no-print-directory format-check tidy build-sanitize
	$(build_ci_and_pages)
	@echo "== tests, sanitizer build ($(BUILD)/sanitize) =="
	@$(REQUIRE_PARTS) ctest --preset sanitize -j $(JOBS)
	@echo "== tests, release build ($(CI_BUILD)) =="
	@$(REQUIRE_PARTS) ctest --preset ci -j $(JOBS) -LE '^lighthouse$$'

# Lighthouse's audit of the pages of the browser build, in Chromium: a client
# of its own from npm, too large to fetch on every make test.
test-lighthouse:
	@sh scripts/setup.sh test $(BUILD)
	$(build_ci_and_pages)
	@if command -v npm >/dev/null; then sh scripts/browser_client.sh $(CI_BUILD)/lighthouse lighthouse; fi
	@echo "== Lighthouse's audit of the pages ($(CI_BUILD)) =="
	@$(REQUIRE_PARTS) ctest --preset ci -L '^lighthouse$$'

# The kernel beside raw loops of the same steps, interleaved in one run, then
# list_lyndon against an empty C program.
bench:
	@sh scripts/setup.sh bench $(BUILD)
	@$(call configure,default)
	@cmake --build --preset default -j $(JOBS) --target words_bench empty programs_for_run
	@sh bench/run.sh $(BUILD)

# The Debian package of the programs, in build/: hardened as Debian
# builds, and reproducible. make package NECKLACES_MAINTAINER="Name
# <address>" names its maintainer (make passes the variable on to the script).
package:
	@sh scripts/setup.sh package $(BUILD)
	@sh scripts/package.sh $(BUILD)

# The RPMs of the last commit, binary and source, in build/: rpmbuild -ta
# on make dist's tarball, and rpmlint.
rpm:
	@sh scripts/setup.sh rpm $(BUILD)
	@sh scripts/rpm.sh $(BUILD)

# The release tarball, necklaces-VERSION.tar.gz, of the last commit, in
# build/.
dist:
	@sh scripts/dist.sh $(BUILD)

# What can differ from one system to another, for a port or a release that
# the README's two commands are not made for: the build with this system's
# compiler (warnings as errors), the console programs' output and the
# pictures, in process and in real windows on each SDL 1.2 and display
# system, and the package. make test runs all of it, and more.
PLATFORM_LABELS = ^(core|window|sdl12-compat|wayland|package)$$
test-platform:
	@sh scripts/setup.sh platform $(BUILD)
	@$(call configure,ci)
	@cmake --build --preset ci -j $(JOBS)
	@echo "== tests of what can differ between systems, release build ($(CI_BUILD)) =="
	@$(REQUIRE_PARTS) ctest --preset ci -j $(JOBS) -L '$(PLATFORM_LABELS)'

# The README's commands on brand-new minimal Debian systems
# (NECKLACES_FRESH_RELEASES; needs root; build/fresh/ keeps the base images
# and the logs).
test-fresh: package
	@sh scripts/test_fresh.sh

# The programs in the browser: WebAssembly and pages in build/web/,
# served on this machine only.
PORT ?= 8000
web:
	@sh scripts/setup.sh web $(BUILD)
	@sh scripts/web.sh $(BUILD)

serve: web
	@echo "Serving $(BUILD)/web/ at http://127.0.0.1:$(PORT)/ (Ctrl-C ends it)"
	@python3 -m http.server $(PORT) --bind 127.0.0.1 --directory $(BUILD)/web

# After a deliberate change of picture: rewrites the golden pictures from the
# current build, says which changed; review them by
# eye before committing. make test never runs this.
update-golden: build
	@sh scripts/update_golden.sh $(BUILD)

# The C++ sources: git's list in the project's own checkout, what is there
# but build folders anywhere else (scripts/sources.sh).
SOURCES := $(shell sh scripts/sources.sh)

format:
	@clang-format -i $(SOURCES)

format-check:
	@[ -n "$(strip $(SOURCES))" ] || { echo "format-check: found no C++ sources to check" >&2; exit 1; }
	@clang-format --dry-run --Werror $(SOURCES)

tidy:
	@$(call configure,tidy)
	@cmake --build --preset tidy -j $(JOBS)

clean:
	rm -rf $(BUILD)
