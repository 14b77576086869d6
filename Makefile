# Tolvek: `make run` starts the app, `make test` runs every suite.
BUILD ?= build
WEB := web
STANDIN := standin
JOBS ?= $(shell nproc)

.PHONY: all deps web-deps standin-deps web configure build run remove-desktop-entry lint lint-sources tidy tidy-run \
	test test-standin test-web test-pages test-ctest test-tsan tsan-build tsan-run test-asan asan-build asan-run test-desktop bench clean

all: build

deps:
	@scripts/install-deps.sh

# better-sqlite3 (the web tests' SQLite) is compiled here: against the running Node's own
# headers, and without asking the network for a prebuilt binary.
NODE_PREFIX = $(shell node -p 'require("path").resolve(process.execPath, "../..")' 2>/dev/null)

web-deps: deps
	@cd $(WEB) && { [ -d node_modules ] && [ node_modules/.package-lock.json -nt package-lock.json ] || \
	  npm_config_nodedir="$${npm_config_nodedir:-$(NODE_PREFIX)}" npm_config_build_from_source=true npm ci --no-audit --no-fund; }

standin-deps: deps
	@cd $(STANDIN) && { [ -d node_modules ] && [ node_modules/.package-lock.json -nt package-lock.json ] || npm ci --no-audit --no-fund; }

# Skipped when nothing it is built from changed since the last build.
web: web-deps
	@scripts/build-web.sh

$(BUILD)/build.ninja: CMakeLists.txt
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The configured build folder: its compile database and the one generated header
# our sources include (host/manifest/build_settings.h) are written here.
configure: deps $(BUILD)/build.ninja
	@ninja -C $(BUILD) build.ninja >/dev/null  # a folder configured earlier learns of sources added since

build: deps web configure
	cmake --build $(BUILD) -j $(JOBS)

run: build standin-deps
	@scripts/desktop-entry.sh install $(BUILD)/bin/tolvek
	@scripts/run.sh $(BUILD)/bin/tolvek

# Removes the tolvek:// link handler that `make run` registers.
remove-desktop-entry:
	@scripts/desktop-entry.sh remove

lint: lint-sources tidy

# Formatting, the include rules between layers, ESLint and the type checks.
lint-sources: web-deps standin-deps
	scripts/lint.sh
	cd $(WEB) && npm run lint && npm run typecheck
	cd $(STANDIN) && npm run lint && npm run typecheck

# clang-tidy's checks (.clang-tidy) over our C++ sources, with the configured build
# folder's compile database (no compiling needed); a source that passed is checked
# again only when it, its compile command or a header of ours changes.
tidy: configure
	JOBS=$(JOBS) scripts/clang_tidy.py $(BUILD)

# The same check on a folder already configured: make test configures once, before
# its suites start, so no ninja runs in the build folder beside the build.
tidy-run:
	JOBS=$(JOBS) scripts/clang_tidy.py $(BUILD)

# Every suite (scripts/test-suites.sh runs them, partly side by side). The web build
# is made first, so that no suite type-checks or builds the interface beside it.
test: deps web-deps standin-deps web configure
	MAKE="$(MAKE)" scripts/test-suites.sh

# Each suite on its own.
test-standin: standin-deps
	cd $(STANDIN) && npm run test

test-web: web-deps
	cd $(WEB) && npm run test

test-pages: web-deps standin-deps
	cd $(WEB) && npm run test:e2e

test-ctest: build
	scripts/with-display.sh ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 300

# The runtime, the sample ring and the system-audio module under ThreadSanitizer,
# built in build-thread (only that test program); tsan-build and tsan-run are its halves.
TSAN_TESTS = scripts/sanitizer-tests.sh thread '^ThreadSanitizer\.' threaded_tests
test-tsan: deps
	JOBS=$(JOBS) $(TSAN_TESTS)

tsan-build: deps
	SANITIZER_STEP=build JOBS=$(JOBS) $(TSAN_TESTS)

tsan-run:
	SANITIZER_STEP=run JOBS=$(JOBS) $(TSAN_TESTS)

# The event hub under AddressSanitizer, built in build-address (only that test
# program); asan-build and asan-run are its halves.
ASAN_TESTS = scripts/sanitizer-tests.sh address '^AddressSanitizer\.' address_checked_tests
test-asan: deps
	JOBS=$(JOBS) $(ASAN_TESTS)

asan-build: deps
	SANITIZER_STEP=build JOBS=$(JOBS) $(ASAN_TESTS)

asan-run:
	SANITIZER_STEP=run JOBS=$(JOBS) $(ASAN_TESTS)

test-desktop: build standin-deps
	scripts/with-display.sh scripts/desktop-e2e.sh $(BUILD)/bin/tolvek

bench: build
	scripts/with-display.sh scripts/bench.sh $(BUILD)

clean:
	rm -rf $(BUILD) build-address build-thread $(WEB)/dist
