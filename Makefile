# Wraps CMake. `make play` starts the game, `make test` runs every test; both
# first install the Debian packages the build needs.

BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo

DEB_PACKAGES := build-essential cmake ninja-build libgtest-dev libbenchmark-dev

SUDO := $(shell [ "$$(id -u)" -eq 0 ] || echo sudo)

.PHONY: deps configure build test play bench clean

deps:
	@missing=""; \
	for p in $(DEB_PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update && $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

build: configure
	cmake --build $(BUILD_DIR)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure

play: build
	@echo "The game window is not built yet; here is a deal from the command-line companion:"
	$(BUILD_DIR)/tools/tanzuri-cli deal 0

bench: build
	$(BUILD_DIR)/bench/tanzuri-bench

clean:
	rm -rf $(BUILD_DIR)
