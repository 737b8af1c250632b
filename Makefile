# Entry points: make play / make test / make build / make bench.
PRESET ?= release
BUILD := build/$(PRESET)
JOBS ?= $(shell nproc)
# Compiles through ccache where it is installed (scripts/install-deps installs it; its cache lives under
# ~/.cache/ccache), so a clean clone recompiles only what the cache does not hold. The browser build's
# precompiled headers are cached only with these sloppiness settings.
# (Looked up when a recipe runs, after deps may have installed it.)
LAUNCHER = $(if $(shell command -v ccache 2>/dev/null),-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
export CCACHE_SLOPPINESS ?= pch_defines,time_macros,include_file_mtime,include_file_ctime
# Paths below the checkout are hashed relative to it, so a clone elsewhere (CI's) hits what another clone cached.
export CCACHE_BASEDIR ?= $(CURDIR)

.PHONY: deps configure build play test bench fuzz soak tour clean install web serve

deps:
	@scripts/install-deps

configure: deps
	@test -f $(BUILD)/CMakeCache.txt || cmake --preset $(PRESET) $(LAUNCHER) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/bin/street-cricket $(ARGS)

test: build
	@if [ -f $(WEB)/CMakeCache.txt ]; then $(MAKE) --no-print-directory web; fi
	$(BUILD)/bin/asset-check assets
	cd $(BUILD) && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan-third-party.supp \
	  ctest --output-on-failure -j $(JOBS) --timeout 300
	scripts/run-visual $(BUILD)

bench: build
	@cmake --build $(BUILD) --target bench_all -j $(JOBS)
	@for b in $(BUILD)/bin/*_bench; do echo "== $$b"; \
	  case $$b in *render_bench) \
	    if command -v xvfb-run >/dev/null; then LP_NUM_THREADS=4 xvfb-run -a -s "-screen 0 2340x1080x24" $$b --benchmark_min_time=0.2 2>&1 | grep -v "^ALSA\|^AL lib"; \
	    else $$b --benchmark_min_time=0.2; fi ;; \
	  *) $$b --benchmark_min_time=0.2 ;; esac; done
	@echo "== bench/window_startup.sh"; bench/window_startup.sh $(BUILD)/bin/street-cricket

# libFuzzer targets (clang), FUZZ_SECONDS each (default 60).
fuzz:
	@scripts/install-deps fuzz
	@scripts/fuzz

# Every level autoplayed under AddressSanitizer + UBSan.
soak:
	@$(MAKE) --no-print-directory PRESET=asan build
	@scripts/soak build/asan

# The look check: a picture of every screen at 4:3, 16:9 and 19.5:9 in build/tour/.
tour: build
	@scripts/tour $(BUILD)

clean:
	rm -rf build

# Installs the game under PREFIX (bin/, share/street-cricket/, a desktop entry and its icon).
PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

# The browser build in build/web/ (street-cricket.html, .js, .wasm, .data): the wasm libraries from
# scripts/web-deps (cached under ~/.cache/street-cricket/), the content from the desktop build's tools.
WEB := build/web
web: configure
	@cmake --build $(BUILD) --target content -j $(JOBS)
	@deps=$$(JOBS=$(JOBS) scripts/web-deps --print-prefix) && \
	  NODE_PATH=$${NODE_PATH:-/usr/share/nodejs} emcmake cmake --preset web $(LAUNCHER) -DSTREET_WEB_DEPS=$$deps \
	    -DSTREET_WEB_CONTENT=$(CURDIR)/$(BUILD)/content >/dev/null
	@NODE_PATH=$${NODE_PATH:-/usr/share/nodejs} cmake --build $(WEB) -j $(JOBS)
	@echo "web: $(WEB)/street-cricket.html (make serve)"

# Serves the browser build on every address of this machine: a phone on the same network opens
# http://<this machine's address>:$(PORT)/street-cricket.html
PORT ?= 8080
serve: web
	@echo "serving $(WEB) on port $(PORT): http://localhost:$(PORT)/street-cricket.html"
	@cd $(WEB) && python3 -m http.server $(PORT) --bind 0.0.0.0
