# Tolvek: `make run` starts the app, `make test` runs every suite.
BUILD ?= build
WEB := web
STANDIN := standin
JOBS ?= $(shell nproc)

.PHONY: all deps web-deps standin-deps web build run remove-desktop-entry test lint tidy bench clean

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

web: web-deps
	cd $(WEB) && npm run build

$(BUILD)/build.ninja: CMakeLists.txt
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps web $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build standin-deps
	@scripts/desktop-entry.sh install $(BUILD)/bin/tolvek
	@scripts/run.sh $(BUILD)/bin/tolvek

# Removes the tolvek:// link handler that `make run` registers.
remove-desktop-entry:
	@scripts/desktop-entry.sh remove

lint: web-deps standin-deps
	scripts/lint.sh
	cd $(WEB) && npm run lint && npm run typecheck
	cd $(STANDIN) && npm run lint && npm run typecheck

# clang-tidy's checks (.clang-tidy) over our C++ sources; a source that passed is
# checked again only when it, its compile command or a header of ours changes.
tidy: deps
	JOBS=$(JOBS) scripts/clang_tidy.py $(BUILD)

test: lint build
	cd $(STANDIN) && npm run test
	cd $(WEB) && npm run test
	cd $(WEB) && npm run test:e2e
	scripts/with-display.sh ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 300
	scripts/with-display.sh scripts/desktop-e2e.sh $(BUILD)/bin/tolvek

bench: build
	scripts/with-display.sh scripts/bench.sh $(BUILD)

clean:
	rm -rf $(BUILD) build-address build-thread $(WEB)/dist
