# The suite's commands. `make run` and `make test` install what is missing,
# build into build/ and either run the seven programs or pass every test.

BUILD_DIR    := build
SANITIZE_DIR := build/sanitize
JOBS         := $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS  := -DCMAKE_COMPILE_WARNING_AS_ERROR=ON

.PHONY: all setup build build-sanitize test run bench clean

all: build

setup:
	@sh scripts/setup.sh

build: setup
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

build-sanitize: setup
	@cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DNECKLACES_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)

# Every test, first under AddressSanitizer and UndefinedBehaviorSanitizer,
# then in the build that users run; CTest's summary closes each.
test: build build-sanitize
	@echo "== tests, sanitizer build ($(SANITIZE_DIR)) =="
	@cd $(SANITIZE_DIR) && ctest --output-on-failure -j $(JOBS)
	@echo "== tests, release build ($(BUILD_DIR)) =="
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

run: build
	@sh scripts/run.sh $(BUILD_DIR)

bench: build
	@$(BUILD_DIR)/bench/words_bench

clean:
	rm -rf $(BUILD_DIR)
