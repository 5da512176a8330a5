# Wraps CMake. `make play` starts the game, `make test` runs every test; both
# first install the Debian packages the build needs.

BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
FUZZ_SECONDS ?= 60
FUZZ_MINUTES ?= 60

DEB_PACKAGES := build-essential cmake ninja-build libgtest-dev libbenchmark-dev libjpeg62-turbo-dev \
  libpng-dev qt6-base-dev qt6-multimedia-dev qt6-translations-l10n fonts-dejavu-core
FUZZ_PACKAGES := clang libclang-rt-14-dev
ASSET_PACKAGES := qt6-base-dev libjpeg62-turbo-dev fonts-noto-cjk fonts-dejavu-core
SCREENSHOT_PACKAGES := xvfb xauth
# The window under a real window manager, as the desktop test reads it.
DESKTOP_TEST_PACKAGES := xvfb xauth openbox x11-utils x11-apps xdotool
# The game under a Wayland compositor: weston's headless backend and Qt's Wayland platform.
WAYLAND_TEST_PACKAGES := weston qt6-wayland
# What the installed tree's and the Debian package's checks use.
PACKAGING_PACKAGES := pkg-config dpkg-dev desktop-file-utils appstream shared-mime-info lintian fakeroot
PREFIX ?= /usr/local
DEB_BUILD_DIR ?= build-deb
# The tests rebuild their Windows-made tile-set modules with these, and check
# the packer's modules with binutils' PE reader; without them the committed
# copies stand in and the check is skipped. The screen-reader test runs the
# game on a virtual X screen with the AT-SPI stack; without it, it is skipped.
TEST_PACKAGES := gcc-mingw-w64-i686 gcc-mingw-w64-x86-64 binutils-mingw-w64-i686 binutils-mingw-w64-x86-64 \
  at-spi2-core python3-pyatspi dbus-bin xvfb xauth xdotool

SUDO := $(shell [ "$$(id -u)" -eq 0 ] || echo sudo)

# Installs the packages named in $(1) that are missing; apt-get only runs when one is.
define install
	@missing=""; \
	for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update && $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	fi
endef

.PHONY: deps configure build test play install deb bench verdicts sanitize fuzz fuzz-long fuzz-build assets screenshots clean

deps:
	$(call install,$(DEB_PACKAGES))

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

build: configure
	cmake --build $(BUILD_DIR)

test: build deb
	$(call install,$(TEST_PACKAGES) $(DESKTOP_TEST_PACKAGES) $(WAYLAND_TEST_PACKAGES))
	sh tests/packaging/deb_test.sh $(DEB_BUILD_DIR)
	ctest --test-dir $(BUILD_DIR) --output-on-failure

# Without a display the game says so in one line; `xvfb-run make play` gives it one.
play: build
	$(BUILD_DIR)/shell/velmora-tanzuri || { status=$$?; \
	  [ $$status -ne 1 ] || echo "make play: no display here; try: xvfb-run make play" >&2; exit $$status; }

install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# The Debian packages (the game, libtanzuri-jpeg1, libtanzuri-jpeg-dev), built
# the way distributions build: a Release build with every one of Debian's
# hardening flags, installed under /usr with the programs in /usr/games,
# packed by CPack. The flags are given on every configure, so a build folder
# made before keeps none of its old ones.
DEB_FLAGS := DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
deb: deps
	$(call install,$(PACKAGING_PACKAGES))
	rm -f $(DEB_BUILD_DIR)/*.deb
	cmake -S . -B $(DEB_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	  -DCMAKE_INSTALL_BINDIR=games -DBUILD_TESTING=OFF \
	  -DCMAKE_C_FLAGS="$$($(DEB_FLAGS) CPPFLAGS) $$($(DEB_FLAGS) CFLAGS)" \
	  -DCMAKE_CXX_FLAGS="$$($(DEB_FLAGS) CPPFLAGS) $$($(DEB_FLAGS) CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(DEB_FLAGS) LDFLAGS)" -DCMAKE_SHARED_LINKER_FLAGS="$$($(DEB_FLAGS) LDFLAGS)" \
	  -DCMAKE_MODULE_LINKER_FLAGS="$$($(DEB_FLAGS) LDFLAGS)"
	cmake --build $(DEB_BUILD_DIR)
	cd $(DEB_BUILD_DIR) && cpack -G DEB

# The start beside a trivial Qt window runs on a virtual X screen.
START_BENCH_PACKAGES := xvfb time

bench: build
	$(call install,$(START_BENCH_PACKAGES))
	@for b in $(BUILD_DIR)/bench/*-bench; do echo "== $$b"; $$b || exit 1; done
	@echo "== bench/start.sh"; sh bench/start.sh $(BUILD_DIR)

# Solves the full deal of every game number and writes the table the program
# compiles in; the old table stays unless the whole run succeeds.
# Nodes per deal: the table of record was made with this budget, the
# solver's default. All cores are used.
VERDICT_OPTIONS ?= --nodes 5000000
VERDICT_COMMAND = tanzuri-cli classify 1 65535 $(VERDICT_OPTIONS)
verdicts: build
	$(BUILD_DIR)/tools/$(VERDICT_COMMAND) > $(BUILD_DIR)/verdicts.jsonl
	awk -v command="$(VERDICT_COMMAND)" -f tools/cli/verdict_table.awk $(BUILD_DIR)/verdicts.jsonl \
	  > $(BUILD_DIR)/solver_verdicts.txt
	mv $(BUILD_DIR)/solver_verdicts.txt core/solver/solver_verdicts.txt

# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTANZURI_SANITIZE=ON
	cmake --build build-sanitize
	ctest --test-dir build-sanitize --output-on-failure

# Every fuzzer at once on all cores, each on a copy of its seeds in
# tests/fuzz/corpus/, then a table of executions, coverage and findings:
# `make fuzz` for FUZZ_SECONDS, `make fuzz-long` for FUZZ_MINUTES.
fuzz: fuzz-build
	sh tests/fuzz/fuzz_long.sh build-fuzz $(FUZZ_SECONDS)

fuzz-long: fuzz-build
	sh tests/fuzz/fuzz_long.sh build-fuzz $$(( $(FUZZ_MINUTES) * 60 ))

fuzz-build: deps
	$(call install,$(FUZZ_PACKAGES))
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTANZURI_FUZZ=ON \
	  -DBUILD_TESTING=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build build-fuzz

# Regenerates every file in resources/ from the generators in tools/assets/,
# then runs the generators' own tests.
assets: deps
	$(call install,$(ASSET_PACKAGES))
	cmake -S . -B build-assets -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTANZURI_ASSET_TOOLS=ON
	cmake --build build-assets --target assets tile-art-tests icon-gen-tests
	ctest --test-dir build-assets/tools/assets --output-on-failure

# The README's pictures of a won game, from the real window on a virtual X
# screen: the whole-game test plays it and grabs the screen as it goes.
screenshots: build
	$(call install,$(SCREENSHOT_PACKAGES))
	LANG=ru_RU.UTF-8 TANZURI_SCREENSHOT_DIR=$(CURDIR)/docs QT_QPA_PLATFORM=xcb \
	  xvfb-run -a -s "-screen 0 1024x768x24" \
	  $(BUILD_DIR)/tests/shell/qt/shell-qt-tests --gtest_filter='*FairWin*'

clean:
	rm -rf $(BUILD_DIR) $(DEB_BUILD_DIR) build-sanitize build-fuzz build-assets
