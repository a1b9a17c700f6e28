# Set-up and everyday commands. `make run` and `make test` work on a fresh Debian 12 machine.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
LINUX_BUILD := build/linux
WINDOWS_BUILD := build/windows
CMAKE_COMMON := -G Ninja -DCMAKE_BUILD_TYPE=Release

.PHONY: all deps build build-linux build-windows test bench bench-engines gallery screenshots run install clean

all: build

deps:
	@bash scripts/deps.sh

$(LINUX_BUILD)/build.ninja:
	cmake -S . -B $(LINUX_BUILD) $(CMAKE_COMMON)

$(WINDOWS_BUILD)/build.ninja:
	cmake -S . -B $(WINDOWS_BUILD) $(CMAKE_COMMON) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchain-mingw64.cmake \
	  -DORVT_NATIVE_BUILD_DIR=$(CURDIR)/$(LINUX_BUILD)

build-linux: deps $(LINUX_BUILD)/build.ninja
	cmake --build $(LINUX_BUILD) -j $(JOBS)

# The cross build runs the native build's generators.
build-windows: build-linux $(WINDOWS_BUILD)/build.ninja
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

build: build-linux build-windows

# Both platforms' suites run even when the first fails; the exit code reports either. A failed
# case gets one more run: tests against a live X server can lose a race on a heavily loaded machine.
test: build
	@rc=0; \
	(cd $(LINUX_BUILD) && ctest -j $(JOBS) --output-on-failure --repeat until-pass:2) || rc=1; \
	(cd $(WINDOWS_BUILD) && ctest -j $(JOBS) --output-on-failure --repeat until-pass:2) || rc=1; \
	exit $$rc

# One table: every engine per sample and in its run form, every plug-in through vst3host, and the
# Debian zam-plugins peers through the same host (BENCH_ROUNDS alternating rounds, 3).
bench: build-linux
	@bash bench/bench_table.sh $(LINUX_BUILD) dist/linux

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
install: build
	@mkdir -p $(HOME)/.vst3 $(HOME)/.clap $(HOME)/.vst
	@shopt -s nullglob; \
	for b in dist/linux/*.vst3; do rm -rf "$(HOME)/.vst3/$$(basename $$b)"; cp -r "$$b" $(HOME)/.vst3/; echo "installed $$b"; done; \
	for f in dist/linux/*.clap; do cp "$$f" $(HOME)/.clap/; echo "installed $$f"; done; \
	for f in dist/linux/*.so; do cp "$$f" $(HOME)/.vst/; echo "installed $$f"; done

run: install

clean:
	rm -rf build dist
