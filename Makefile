# Set-up and everyday commands. `make run` and `make test` work on a fresh Debian 12 machine.
SHELL := /bin/bash
# A caller with no PATH at all (env -i) gets the system's, which the compiler needs to find its
# linker and the tests their tools.
PATH ?= /usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
export PATH
JOBS ?= $(shell nproc)
LINUX_BUILD := build/linux
WINDOWS_BUILD := build/windows
FUZZ_BUILD := build/fuzz
SANITIZE_BUILD := build/asan
# make fuzz: seconds per target (make test gives each 3).
FUZZ_SECONDS ?= 300
CMAKE_COMMON := -G Ninja -DCMAKE_BUILD_TYPE=Release

.PHONY: all deps deps-run linux-with-tests build build-linux build-windows build-fuzz test fuzz check-sanitizers bench bench-app bench-engines gallery screenshots run install clean

all: build

# Everything the whole suite needs; `make run` asks only for what building and running the Linux
# plug-ins and applications takes.
deps:
	@bash scripts/deps.sh test

deps-run:
	@bash scripts/deps.sh run

$(LINUX_BUILD)/build.ninja:
	cmake -S . -B $(LINUX_BUILD) $(CMAKE_COMMON)

# A tree that `make run` configured first has no test programs or benchmarks; every other build
# turns them on.
linux-with-tests: $(LINUX_BUILD)/build.ninja
	@grep -qs '^ORVT_TESTS:BOOL=ON$$' $(LINUX_BUILD)/CMakeCache.txt || cmake -S . -B $(LINUX_BUILD) -DORVT_TESTS=ON

$(WINDOWS_BUILD)/build.ninja:
	cmake -S . -B $(WINDOWS_BUILD) $(CMAKE_COMMON) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchain-mingw64.cmake \
	  -DORVT_NATIVE_BUILD_DIR=$(CURDIR)/$(LINUX_BUILD)

build-linux: deps linux-with-tests
	cmake --build $(LINUX_BUILD) -j $(JOBS)

# The cross build runs the native build's generators.
build-windows: build-linux $(WINDOWS_BUILD)/build.ninja
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# The fuzz targets are built by clang (libFuzzer) in a tree of their own and load the Linux
# plug-ins from dist/linux.
$(FUZZ_BUILD)/build.ninja:
	cmake -S fuzz -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
	  -DORVT_DIST_DIR=$(CURDIR)/dist/linux

build-fuzz: build-linux $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

build: build-linux build-windows build-fuzz

# Every suite runs even when one fails; the exit code reports any. No case is retried. The fuzz
# targets each mutate their corpus for a few seconds.
test: build
	@rc=0; \
	(cd $(LINUX_BUILD) && ctest -j $(JOBS) --output-on-failure) || rc=1; \
	(cd $(WINDOWS_BUILD) && ctest -j $(JOBS) --output-on-failure) || rc=1; \
	(cd $(FUZZ_BUILD) && ORVT_FUZZ_SECONDS=3 ctest -j $(JOBS) --timeout 300 --output-on-failure) || rc=1; \
	exit $$rc

# Every fuzz target for FUZZ_SECONDS each; findings land in build/fuzz/artifacts.
fuzz: build-fuzz
	cd $(FUZZ_BUILD) && ORVT_FUZZ_SECONDS=$(FUZZ_SECONDS) ctest -j $(JOBS) --timeout $$(( $(FUZZ_SECONDS) + 300 )) \
	  --output-on-failure

# The unit and x11 suites built with the address and undefined-behaviour sanitizers (a tree of
# its own, Linux only; the lock tests' ThreadSanitizer build is part of every build). GCC's null
# checks (null, nonnull-attribute, returns-nonnull-attribute) would make the compile-time table
# checks non-constant, so they are left out: a null dereference still ends the run under the
# address sanitizer.
SANITIZE_FLAGS := -fsanitize=address,undefined -fno-sanitize=null,nonnull-attribute,returns-nonnull-attribute \
  -fno-sanitize-recover=undefined -fno-omit-frame-pointer
# Warnings fail this build as every other, but GCC's maybe-uninitialized analysis runs on the
# instrumented code here and reports values the plain builds see set (a loop index, the standard
# library's regex), so that one is off in this tree.
SANITIZE_COMPILE_FLAGS := $(SANITIZE_FLAGS) -Wno-maybe-uninitialized
$(SANITIZE_BUILD)/build.ninja:
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS="$(SANITIZE_COMPILE_FLAGS)" -DCMAKE_C_FLAGS="$(SANITIZE_COMPILE_FLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_SHARED_LINKER_FLAGS="$(SANITIZE_FLAGS)" \
	  -DCMAKE_MODULE_LINKER_FLAGS="$(SANITIZE_FLAGS)" -DORVT_DIST_DIR=$(CURDIR)/$(SANITIZE_BUILD)/dist

check-sanitizers: deps $(SANITIZE_BUILD)/build.ninja
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest -j $(JOBS) -L "unit|x11" -LE host --output-on-failure

# One table: every engine per sample and in its run form, every built plug-in module through its
# format's host, the Debian zam-plugins peers through vst3host and LSP's (lsp-plugins-vst) through
# vst2host, then each format's overhead over the run form and the spread between formats
# (BENCH_ROUNDS alternating rounds, 3), and each standalone application's JACK period beside its
# CLAP module; then the applications' start-up.
bench: build-linux
	@bash bench/bench_table.sh $(LINUX_BUILD) dist/linux
	@echo
	@bash bench/bench_app.sh $(LINUX_BUILD) dist/linux

# Each standalone application from exec to its editor's first drawn frame under a private Xvfb
# and JACK dummy server (median of BENCH_APP_STARTS starts, 5), against 300 ms.
bench-app: build-linux
	@bash bench/bench_app.sh $(LINUX_BUILD) dist/linux

# Every Google Benchmark case on its own (engines, building blocks, editor drawing, message boxes),
# then the test hosts' own cost with the fixture plug-ins.
bench-engines: build-linux
	$(LINUX_BUILD)/bench/bench_engines --benchmark_counters_tabular=true
	$(LINUX_BUILD)/tools/bin/vst3host --bench $(LINUX_BUILD)/fixtures/OrvtFixtureGain.vst3 | grep '^bench\.'
	$(LINUX_BUILD)/tools/bin/vst2host --bench $(LINUX_BUILD)/fixtures/OrvtFixtureGain.so | grep '^bench\.'
	$(LINUX_BUILD)/tools/bin/claphost --bench $(LINUX_BUILD)/fixtures/OrvtFixtureGain.clap | grep '^bench\.'
	$(LINUX_BUILD)/tools/bin/claphost --bench --bench-events 16 $(LINUX_BUILD)/fixtures/OrvtFixtureGain.clap | grep '^bench\.'

# Review pages: every built-in font and every vector shape as PNG files in build/gallery/.
gallery: build-linux
	$(LINUX_BUILD)/tools/bin/ulx_gallery build/gallery

# Review pictures: every product's editor and the message boxes at scale 1 and 2 as PNG files
# in build/screenshots/.
screenshots: build-linux
	@mkdir -p build/screenshots
	$(LINUX_BUILD)/tools/bin/orvt_screenshots build/screenshots
	$(LINUX_BUILD)/tools/bin/orvt_box_screenshots build/screenshots

# Linux plug-ins go to the user's plug-in folders.
define install_linux_plugins
	@mkdir -p $(HOME)/.vst3 $(HOME)/.clap $(HOME)/.vst
	@shopt -s nullglob; \
	for b in dist/linux/*.vst3; do rm -rf "$(HOME)/.vst3/$$(basename $$b)"; cp -r "$$b" $(HOME)/.vst3/; echo "installed $$b"; done; \
	for f in dist/linux/*.clap; do cp "$$f" $(HOME)/.clap/; echo "installed $$f"; done; \
	for f in dist/linux/*.so; do cp "$$f" $(HOME)/.vst/; echo "installed $$f"; done
endef

install: build
	$(install_linux_plugins)

# Only the Linux side and no test program: builds the plug-ins and applications, installs the
# plug-ins, then starts the console EQ A's standalone application when a display is there
# (tools/run/run_app.sh says how otherwise).
run: deps-run
	@[ -f $(LINUX_BUILD)/build.ninja ] || cmake -S . -B $(LINUX_BUILD) $(CMAKE_COMMON) -DORVT_TESTS=OFF
	cmake --build $(LINUX_BUILD) -j $(JOBS) --target plugins_and_applications
	$(install_linux_plugins)
	@bash tools/run/run_app.sh dist/linux/ORV731EA-amd64

clean:
	rm -rf build dist
