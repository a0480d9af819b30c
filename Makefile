# Two commands for a fresh machine: `make run` and `make test`.
# Both install the Debian packages the build needs when they are missing (as
# root; otherwise they print the apt-get line). On a system without dpkg the
# packages cannot be checked: the plain cmake recipe is printed and the build goes on.
#
#   make install [PREFIX=/usr/local] [DESTDIR=...]   the programs, data and man pages
#   make package                                     the Debian package (build/*.deb)
#   make bench                                       transfers, CPU, memory, terminal traffic
#                                                    and in-process timings (bench/results.json)

PACKAGES  := cmake ninja-build g++ libncurses-dev libgtest-dev tmux pkg-config man-db libcli11-dev clang-14 libclang-rt-14-dev libyaml-cpp-dev python3
# Needed by `make bench` only (installed on demand there, not by `make test`).
BENCH_PACKAGES := libbenchmark-dev
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)
BUILD     := build
TESTBUILD := build-test
FUZZBUILD := build-fuzz
PREFIX    ?= /usr/local
# `make fuzz`: seconds each fuzz target runs, and how many run at once.
FUZZ_SECONDS ?= 60
FUZZ_PARALLEL ?= 6
# The short run of every target that `make test` ends with.
FUZZ_SMOKE_SECONDS ?= 3

.PHONY: all run test deps build install package clean fuzz fuzz-build fuzz-smoke bench

all: build

deps:
	@if ! command -v dpkg-query >/dev/null 2>&1; then \
	  echo "No dpkg on this system, so the packages the build needs are not checked."; \
	  echo "It needs CMake, Ninja, a C++20 compiler, ncursesw, GoogleTest, CLI11, tmux"; \
	  echo "and pkg-config (and clang 14 with libFuzzer for the fuzz targets); with those"; \
	  echo "installed the build is:"; \
	  echo "  cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo && cmake --build $(BUILD)"; \
	  exit 0; \
	fi; \
	missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "Missing packages. Run as root:"; \
	    echo "  apt-get install -y$$missing"; exit 1; \
	  fi; \
	fi

build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHANWISE_TESTS=OFF >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@tools/run-with-sim.sh $(BUILD)

# The benchmark: a RelWithDebInfo build in $(BUILD) with Google Benchmark, then
# tools/bench/run.py, which prints one table and writes bench/results.json. It
# reports against its goals; it does not fail on them.
bench:
	@$(MAKE) --no-print-directory deps PACKAGES="$(PACKAGES) $(BENCH_PACKAGES)"
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHANWISE_TESTS=OFF >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target chanwise chanwise-cli radiosim chanwise_data chanwise_bench
	@python3 tools/bench/run.py $(BUILD) --out bench/results.json

install: build
	@cmake --install $(BUILD) --prefix "$(PREFIX)"

package: build
	@cd $(BUILD) && cpack

test: deps
	@cmake -S . -B $(TESTBUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCHANWISE_SANITIZE=ON >/dev/null
	@cmake --build $(TESTBUILD) -j $(JOBS)
	@cd $(TESTBUILD) && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory fuzz-smoke

# The fuzz targets of tests/fuzz: every module rebuilt with clang, libFuzzer,
# AddressSanitizer and UBSan in $(FUZZBUILD); the gcc builds are not touched.
fuzz-build: deps
	@CXX=clang++-14 cmake -S . -B $(FUZZBUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCHANWISE_TESTS=OFF -DCHANWISE_FUZZ=ON >/dev/null
	@cmake --build $(FUZZBUILD) -j $(JOBS) --target fuzzers

fuzz: fuzz-build
	@tests/fuzz/run_fuzzers.sh $(FUZZBUILD) $(FUZZ_SECONDS) $(FUZZ_PARALLEL)

# Where dpkg cannot install clang 14 and it is missing, the smoke run says so and
# is left out; `make fuzz` fails instead.
fuzz-smoke:
	@if ! command -v clang++-14 >/dev/null 2>&1 && ! command -v dpkg-query >/dev/null 2>&1; then \
	  echo "Fuzz smoke left out: clang++-14 not found."; \
	else \
	  $(MAKE) --no-print-directory fuzz-build && \
	  echo "Fuzz smoke: every target for $(FUZZ_SMOKE_SECONDS) s" && \
	  tests/fuzz/run_fuzzers.sh $(FUZZBUILD) $(FUZZ_SMOKE_SECONDS) $(FUZZ_PARALLEL); \
	fi

clean:
	rm -rf $(BUILD) $(TESTBUILD) $(FUZZBUILD)
